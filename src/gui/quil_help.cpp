#include "quil_help.h"

TfHelp* fHelp = nullptr;

TfHelp::TfHelp(QWidget* parent) : QWidget(parent, Qt::Window) {}

void ShowHelp(const QString&) {}
