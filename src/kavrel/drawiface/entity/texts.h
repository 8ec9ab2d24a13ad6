#pragma once

#include "kavrel/drawiface/entity/draw_object.h"
#include "kavrel/drawiface/entity/text_style.h"

namespace kavrel {

/// One line of text. Mirror moves its base line and leaves it readable.
class CObText : public CDrawObject {
public:
    CVector m_xyzPoint;
    CString m_strText;
    TEXTSTYLE m_style;

    CObText() = default;
    CObText(const CVector& xyzPoint, const CString& strText, const TEXTSTYLE& style)
        : m_xyzPoint(xyzPoint), m_strText(strText), m_style(style) {}

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_TEXT; }
    void Trace(ShapeSink& sink) const override { sink.Text(m_xyzPoint, m_strText, m_style); }

protected:
    void Transform(const Motion& motion) override;
};

/// A text of several lines, parted by line feeds. The first stands on the point, the others under
/// it.
class CObMText : public CObText {
public:
    /// From one base line to the next, in text heights.
    static constexpr double kLineSpacing = 1.6;

    using CObText::CObText;

    long GetEttKind() const override { return ETT_MTEXT; }
    void MirrorByPoint(CDPoint xy1, CDPoint xy2) override { Reflect(xy1, xy2); }
    void Trace(ShapeSink& sink) const override;
};

/// A field of a block that is filled in on insertion. Its text is the default value.
class CObAttdef : public CObText {
public:
    CString m_strTag;
    CString m_strPrompt;

    using CObText::CObText;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_ATTDEF; }
    /// Shows the tag while there is no value.
    void Trace(ShapeSink& sink) const override;
};

}  // namespace kavrel
