#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Quillora");
    QWidget w;
    w.setWindowTitle("Spanish grammar");
    fConj = new TfConj;
    fSelectEx = new TfSelectEx;
    fHelp = new TfHelp;
    w.show();
    return app.exec();
}
