// The floor Quillora's start is measured against: a bare Qt Widgets main window with
// one edit box and a menu bar of three menus, nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLineEdit);
    for (const char* title : {"Conjugation", "Options", "Help"}) {
        window.menuBar()->addMenu(title)->addAction("Item");
    }
    window.show();
    return app.exec();
}
