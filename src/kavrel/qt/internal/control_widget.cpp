/*
 * Pairs the controls of a dialog with Qt widgets and keeps both in step. ControlWidget::Create
 * picks a pair by the template's kind, sets up focus and registers Show as the control's change
 * handler. From then on a change of the control runs Show, which sets place, visibility and
 * enabled state and calls the pair's ShowContent. The other way, Qt signals carry the user's
 * clicks and choices through the ActionRunner into the control, while typed text goes there
 * directly. Pairs whose signals also fire for changes made by code must keep ShowContent from
 * being taken for the user.
 */
#include "kavrel/qt/internal/control_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include "kavrel/qt/internal/geometry.h"
#include "kavrel/qt/sketra_widget.h"
#include "kavrel/qt/text.h"

namespace kavrel::internal {
namespace {

/// Above and below the text of a drop-down list, in pixels.
constexpr int kLinePadding = 4;

// Gives a pair typed access to both halves. The static casts hold because the constructor takes a
// Control and creates the QtWidget itself. Qt's parent owns the widget.
template <class Control, class QtWidget>
class Pairing : public ControlWidget {
public:
    Pairing(Control& control, QWidget& parent) : ControlWidget(control, new QtWidget(&parent)) {}

protected:
    Control& control() const { return static_cast<Control&>(m_control); }
    QtWidget* widget() const { return static_cast<QtWidget*>(&Widget()); }
    QString Text() const { return ToQString(m_control.GetWindowText()); }
};

class Label : public Pairing<CWnd, QLabel> {
public:
    Label(CWnd& label, QWidget& parent) : Pairing(label, parent) {
        const bool right = (label.GetStyle() & SS_RIGHT) != 0;
        widget()->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        // Otherwise QLabel would guess from the text whether it is rich text.
        widget()->setTextFormat(Qt::PlainText);
    }

private:
    void ShowContent() override { widget()->setText(Text()); }
};

class GroupBox : public Pairing<CWnd, QGroupBox> {
public:
    GroupBox(CWnd& box, QWidget& parent) : Pairing(box, parent) {
        // It frames controls that come before it in the template, too.
        widget()->lower();
    }

private:
    void ShowContent() override { widget()->setTitle(Text()); }
};

template <class QtButton>
class Button : public Pairing<CButton, QtButton> {
public:
    Button(CButton& button, QWidget& parent, const ActionRunner& run)
        : Pairing<CButton, QtButton>(button, parent) {
        // Qt emits clicked for the user's click but not for setChecked, so ShowContent causes no
        // second Click. The runner is copied because the connection outlives the constructor's
        // argument.
        QObject::connect(this->widget(), &QtButton::clicked,
                         [&button, run] { run([&button] { button.Click(); }); });
    }

private:
    void ShowContent() override {
        this->widget()->setText(this->Text());
        // Qt toggles a check box before it reports the click; here the control's own state
        // prevails. On a push button, which isn't checkable, this does nothing.
        this->widget()->setChecked(this->control().GetCheck() != 0);
    }
};

class PushButton : public Button<QPushButton> {
public:
    PushButton(CButton& button, QWidget& parent, const ActionRunner& run, bool isDefault)
        : Button(button, parent, run) {
        // Qt would choose a default button where the template has none.
        widget()->setAutoDefault(false);
        widget()->setDefault(isDefault);
    }
};

/// Its text is converted as a path, so that a file opens whose name the code page can't spell.
class EditBox : public Pairing<CEdit, QLineEdit> {
public:
    EditBox(CEdit& edit, QWidget& parent) : Pairing(edit, parent) {
        QObject::connect(widget(), &QLineEdit::textChanged, [this](const QString& text) {
            // Stored before SetWindowText, which invalidates the control and so leads through Show
            // back into ShowContent. There an equal text and selection leave the widget alone.
            m_shown = {FromQPath(text)};
            control().SetWindowText(m_shown.text);
        });
    }

private:
    // What the widget showed last. The selection counts in bytes of the text, as the control does,
    // not in Qt's characters.
    struct Content {
        bool operator==(const Content&) const = default;

        CString text;
        int start = 0;
        int end = 0;
    };

    void ShowContent() override {
        Content content{control().GetWindowText()};
        control().GetSel(content.start, content.end);
        // The user's cursor stays where it is.
        if (content == m_shown) return;
        m_shown = content;

        // Without this, setText would emit textChanged, and the control's own text would come back
        // as if typed.
        const QSignalBlocker quiet(widget());
        const QString text = ToQPath(content.text);
        // Turns a byte offset into a position in the QString by converting the text before it.
        // Where characters take two bytes each but one QChar, offset 4 of 6 gives 2. The end takes
        // the length of the path conversion, which may differ from that of ToQString.
        const auto position = [&](int bytes) {
            const bool atEnd = bytes == content.text.GetLength();
            return static_cast<int>((atEnd ? text : ToQString(content.text.Left(bytes))).size());
        };
        widget()->setText(text);
        const int start = position(content.start);
        // Qt wants a start and a length where the control has two ends.
        widget()->setSelection(start, position(content.end) - start);
    }

    Content m_shown;
};

/// The items of a list control as a Qt model. A list only grows.
class ItemModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    // Inserts what is new and leaves the other rows alone, so the view keeps its state. With a, c
    // shown and a, b, c wanted, row 0 matches, b goes in at row 1, and the equal sizes end the
    // loop. This relies on the old items keeping their order and none leaving.
    void Follow(const std::vector<CString>& items) {
        // The first filling is one reset of the model instead of a signal for each row.
        if (m_shown.empty() && !items.empty()) return Fill(items);
        for (std::size_t i = 0; m_shown.size() < items.size(); ++i) {
            if (i < m_shown.size() && m_shown[i] == items[i]) continue;
            const int row = static_cast<int>(i);
            m_shown.insert(m_shown.begin() + row, items[i]);
            insertRow(row);
            setData(index(row), ToQString(items[i]));
        }
    }

private:
    void Fill(const std::vector<CString>& items) {
        QStringList texts;
        for (const CString& item : items) texts << ToQString(item);
        m_shown = items;
        setStringList(texts);
    }

    std::vector<CString> m_shown;
};

// Shares the traffic between a list control and its widget: ShowContent brings items and selection
// to the widget, and OnRowChanged takes the user's choice back to the control.
template <class QtList>
class List : public Pairing<CListBox, QtList> {
public:
    List(CListBox& list, QWidget& parent, ActionRunner run)
        : Pairing<CListBox, QtList>(list, parent),
          m_model(new ItemModel(this->widget())),
          m_run(std::move(run)) {
        this->widget()->setModel(m_model);
    }

protected:
    virtual void ShowSelection(int row) = 0;

    /// The widget reports its own changes as well as the user's.
    void OnRowChanged(int row) {
        if (!m_showing) m_run([this, row] { this->control().Choose(row); });
    }

private:
    void ShowContent() override {
        // Covers the model as well as the selection, because new rows can make the widget change
        // its current row by itself. Without the flag that would reach the control as a choice.
        m_showing = true;
        m_model->Follow(this->control().GetItems());
        // After Follow, since the selected row may have just been added.
        ShowSelection(this->control().GetCurSel());
        m_showing = false;
    }

    ItemModel* m_model;  ///< the widget's
    ActionRunner m_run;
    bool m_showing = false;
};

class ListBox : public List<QListView> {
public:
    ListBox(CListBox& list, QWidget& parent, const ActionRunner& run) : List(list, parent, run) {
        widget()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        widget()->setUniformItemSizes(true);
        // Belongs to the model set in the constructor of List. Another setModel would give the
        // view a new selection model, and this connection would stay with the old one.
        const QItemSelectionModel* selection = widget()->selectionModel();
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, [this, selection] {
            // A cleared selection is not passed on, and first() needs a row to exist.
            if (selection->hasSelection()) OnRowChanged(selection->selectedRows().first().row());
        });
    }

private:
    void ShowSelection(int row) override {
        // Row -1 gives an invalid index, which clears the selection.
        const QModelIndex index = widget()->model()->index(row, 0);
        widget()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        widget()->scrollTo(index);
    }
};

class DropDownList : public List<QComboBox> {
public:
    DropDownList(CListBox& list, QWidget& parent, const ActionRunner& run)
        : List(list, parent, run) {
        QObject::connect(widget(), &QComboBox::currentIndexChanged,
                         [this](int row) { OnRowChanged(row); });
    }

private:
    void ShowSelection(int row) override { widget()->setCurrentIndex(row); }
    // In a Windows dialog template the height of a drop-down list includes its opened part, so
    // Show works out the height of the closed one.
    bool IsOneLine() const override { return true; }
};

class Preview : public ControlWidget {
public:
    Preview(CSketraView& view, QWidget& parent)
        : ControlWidget(view, new SketraWidget(view, &parent)) {}

private:
    // Only asks for a repaint, which Qt does later and merges with others that are waiting.
    void ShowContent() override { Widget().update(); }
};

/// Null when the window that is bound to the control is not of the template's kind.
template <class Result, class Control>
std::unique_ptr<ControlWidget> Pair(CWnd& control, QWidget& parent, const auto&... more) {
    auto* typed = dynamic_cast<Control*>(&control);
    return typed != nullptr ? std::make_unique<Result>(*typed, parent, more...) : nullptr;
}

std::unique_ptr<ControlWidget> PairByKind(ControlKind kind, CWnd& control, QWidget& parent,
                                          const ActionRunner& run) {
    // Label and group box accept any window, as they need just its text and style. The other kinds
    // need their own class, and a failed cast ends in null.
    switch (kind) {
        case ControlKind::pushButton:
        case ControlKind::defaultButton:
            return Pair<PushButton, CButton>(control, parent, run,
                                             kind == ControlKind::defaultButton);
        case ControlKind::checkBox:
            return Pair<Button<QCheckBox>, CButton>(control, parent, run);
        case ControlKind::staticText:
            return Pair<Label, CWnd>(control, parent);
        case ControlKind::groupBox:
            return Pair<GroupBox, CWnd>(control, parent);
        case ControlKind::editBox:
            return Pair<EditBox, CEdit>(control, parent);
        case ControlKind::listBox:
            return Pair<ListBox, CListBox>(control, parent, run);
        case ControlKind::dropDownList:
            return Pair<DropDownList, CListBox>(control, parent, run);
        case ControlKind::custom:
            return Pair<Preview, CSketraView>(control, parent);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<ControlWidget> ControlWidget::Create(const ControlTemplate& layout, CWnd& control,
                                                     QWidget& parent, const ActionRunner& run) {
    std::unique_ptr<ControlWidget> result = PairByKind(layout.kind, control, parent, run);
    // A bare widget stands in, so that place, visibility and focus still work for a control
    // without a pair.
    if (result == nullptr) result = std::make_unique<ControlWidget>(control, new QWidget(&parent));

    QWidget& widget = result->Widget();
    widget.setObjectName(QString::number(layout.id));
    const bool tabStop = (control.GetStyle() & WS_TABSTOP) != 0;
    // Without a tab stop a widget keeps at most the focus by click: a line edit drops from
    // StrongFocus to ClickFocus, and a label stays at NoFocus.
    widget.setFocusPolicy(tabStop ? Qt::StrongFocus
                                  : Qt::FocusPolicy(widget.focusPolicy() & Qt::ClickFocus));
    // The handler holds a plain pointer to the pair, which the destructor takes back. So the
    // control must outlive its pair.
    control.SetChangeHandler([pair = result.get()] { pair->Show(); });
    // The handler runs on changes only, so the first state is shown by hand.
    result->Show();
    return result;
}

ControlWidget::~ControlWidget() {
    m_control.SetChangeHandler(nullptr);
    // An edit box that loses the focus still commits a half-typed syllable.
    m_widget->blockSignals(true);
}

void ControlWidget::Show() {
    QRect place = ToQRect(m_control.GetPlace());
    // With a font 16 pixels high this gives 16 + 2 * 4 = 24.
    if (IsOneLine()) place.setHeight(m_widget->fontMetrics().height() + 2 * kLinePadding);
    m_widget->setGeometry(place);
    // DestroyWindow clears the handle before it invalidates, so a destroyed control disappears
    // here although its object lives on.
    m_widget->setVisible(m_control.m_hWnd != nullptr && m_control.IsWindowVisible());
    m_widget->setEnabled(m_control.IsWindowEnabled());
    ShowContent();
}

}  // namespace kavrel::internal
