#include "quil_ex.h"

TfSelectEx* fSelectEx = nullptr;

TfSelectEx::TfSelectEx(QWidget* parent) : QDialog(parent) {}

TSelection TfSelectEx::Selection() const { return TSelection(); }
