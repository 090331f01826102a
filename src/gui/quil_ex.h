// The exercise selection dialog: which verb classes, moods, forms and genders to ask.
#pragma once

#include <QDialog>

// The checked states of the dialog's eleven boxes.
struct TSelection {
    bool Regular = true;
    bool Irregular = true;
    bool SemiIrregular = true;
    bool Ind = true;
    bool Subj = true;
    bool Imp = false;
    bool Part = false;
    bool Aff = true;
    bool Neg = false;
    bool Masc = true;
    bool Fem = false;
};

class TfSelectEx : public QDialog {
    Q_OBJECT
public:
    explicit TfSelectEx(QWidget* parent = nullptr);
    TSelection Selection() const;
};

extern TfSelectEx* fSelectEx;
