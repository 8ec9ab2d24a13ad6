/*
 * Succeeds when the Qt backend reports a full-screen width above zero.
 */
#include <QApplication>

#include <kavrel/qt/backend.h>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const kavrel::QtBackend ui;
    return kavrel::GetSystemMetrics(kavrel::SM_CXFULLSCREEN) > 0 ? 0 : 1;
}
