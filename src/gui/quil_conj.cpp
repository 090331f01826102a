#include "quil_conj.h"

TfConj* fConj = nullptr;

TfConj::TfConj(QWidget* parent) : QWidget(parent, Qt::Window) {}

void TfConj::SetChoiceFonts() {}
