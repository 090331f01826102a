#include "quil_conj.h"

#include "ui_quil_conj.h"

#include "accessible.h"
#include "cached_panel_style.h"
#include "colors.h"
#include "conjugate.h"
#include "design.h"
#include "dialogs.h"
#include "display.h"
#include "grammar.h"
#include "question.h"
#include "speaker.h"
#include "speech_menu.h"
#include "stored_form.h"
#include "table.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QScrollArea>
#include <QShortcut>

#include <climits>
#include <cstdlib>
#include <optional>

namespace {

// The tense codes of the cells' names, by row of edConj.
constexpr std::array<std::string_view, 9> RowCodes = {
    "", "IndPres", "IndImpf", "IndPret", "IndFut", "IndCond", "SubjPres", "SubjImpf", "Imperative"};

void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    w->setFont(f);
}

} // namespace

TCellPlace CellPlace(const quil::TSlot& s) {
    std::size_t row = 8; // the imperative
    if (s.Mood == quil::TMood::Indicative) {
        row = quil::TenseIndex(s.Mood, s.Tense);
    } else if (s.Mood == quil::TMood::Subjunctive) {
        row = 5 + quil::TenseIndex(s.Mood, s.Tense);
    }
    return {row, (quil::Index(s.Number) - 1) * 3 + quil::Index(s.Person)};
}

std::string PersonalCellName(const quil::TSlot& s) {
    return "ed" + std::string(RowCodes[CellPlace(s).Row]) + std::to_string(quil::Index(s.Number)) +
           std::to_string(quil::Index(s.Person));
}

TfConj::TfConj(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfConj>()) {
    // Read as a window, not a filler: only a window's activation is spoken with its name.
    quil::ui::ReadAsWindow(this);
    ui->setupUi(this);
    // The cells' panels are drawn once and copied (a child, so it goes after the cells).
    auto* cellStyle = new quil::ui::TCachedPanelStyle;
    cellStyle->setParent(this);
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        ed->setStyle(cellStyle);
    }
    quil::ui::ScaleFromDesign(this);

    quil::ui::SetPixelFont(this, 18);
    quil::ui::SetPixelFont(ui->stTitle, 17);
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l != ui->stTitle) {
            quil::ui::SetPixelFont(l, 15);
        }
    }
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        quil::ui::SetPixelFont(ed, 15);
    }
    // The buttons keep the system's font size, not the window's.
    for (QPushButton* b : std::initializer_list<QPushButton*>{ui->btAffirmative, ui->btNegative,
                                                              ui->btMasculine, ui->btFeminine,
                                                              ui->btClose}) {
        b->setFont(quil::ui::SystemFont(false));
    }
    SetBold(ui->btClose, false);

    // clWindow behind the table, as the edit boxes have it; the role, not a copy of its
    // colour, so that the background follows a change of the palette.
    QScrollArea* area = quil::ui::PutInScrollArea(this);
    for (QWidget* w : {static_cast<QWidget*>(this), area->viewport(), area->widget()}) {
        w->setBackgroundRole(QPalette::Base);
        w->setAutoFillBackground(true);
    }
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(23), quil::ui::Dp(6)));
    quil::ui::KeepButtonInView(this, ui->btClose);

    connect(ui->btAffirmative, &QPushButton::clicked, this, &TfConj::btAffirmativeClick);
    connect(ui->btNegative, &QPushButton::clicked, this, &TfConj::btNegativeClick);
    connect(ui->btMasculine, &QPushButton::clicked, this, &TfConj::btMasculineClick);
    connect(ui->btFeminine, &QPushButton::clicked, this, &TfConj::btFeminineClick);
    connect(ui->btClose, &QPushButton::clicked, this, &TfConj::btCloseClick);
    WireCellMenus();

    FormCreate();
    SetChoiceFonts();
    NameCells();
    TieCaptions();
    WireKeys();
}

// A screen reader names each cell by its slot, as the questions do: "indicative present,
// 1st pers sg".
void TfConj::NameCells() {
    for (const quil::TSlot& s : quil::AllSlots()) {
        std::string name(s.TenseTerm());
        if (s.Personal()) {
            name = std::string(s.MoodTerm());
            if (s.Mood != quil::TMood::Imperative) {
                name += " " + std::string(s.TenseTerm());
            }
            name += ", " + quil::PersonText(s, std::nullopt);
        }
        Cell(s)->setAccessibleName(QString::fromStdString(name));
    }
}

// A screen reader learns which cells or buttons each caption stands over.
void TfConj::TieCaptions() {
    using quil::TMood;
    using quil::TTense;
    const auto cells = [this](TMood mood, std::optional<TTense> tense = std::nullopt) {
        QList<QWidget*> list;
        for (const quil::TSlot& s : quil::AllSlots()) {
            if (s.Mood == mood && (!tense || s.Tense == *tense)) {
                list << Cell(s);
            }
        }
        return list;
    };
    ui->laInfinitve->SetCaptioned(cells(TMood::Infinitive));
    ui->laGerund->SetCaptioned(cells(TMood::Participle, TTense::Gerund));
    ui->laPastParticiple->SetCaptioned(cells(TMood::Participle, TTense::PastParticiple));
    ui->Label5->SetCaptioned(cells(TMood::Indicative));
    ui->laIndPres->SetCaptioned(cells(TMood::Indicative, TTense::Present));
    ui->laIndImpf->SetCaptioned(cells(TMood::Indicative, TTense::Imperfect));
    ui->laIndPret->SetCaptioned(cells(TMood::Indicative, TTense::Preterite));
    ui->laIndFut->SetCaptioned(cells(TMood::Indicative, TTense::Future));
    ui->laIndCond->SetCaptioned(cells(TMood::Indicative, TTense::Conditional));
    ui->Label6->SetCaptioned(cells(TMood::Subjunctive));
    ui->laSubjPres->SetCaptioned(cells(TMood::Subjunctive, TTense::Present));
    ui->laSubjImpf->SetCaptioned(cells(TMood::Subjunctive, TTense::Imperfect));
    ui->laImperative->SetCaptioned(cells(TMood::Imperative));
    ui->laImpPres->SetCaptioned(cells(TMood::Imperative));
    ui->Label2->SetDescribed({ui->btAffirmative, ui->btNegative});
    ui->Label3->SetDescribed({ui->btMasculine, ui->btFeminine});
}

void TfConj::WireKeys() {
    // Escape closes, as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfConj::btCloseClick);
    connect(new QShortcut(QKeySequence("Alt+F"), this), &QShortcut::activated, this,
            &TfConj::FocusForms);
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        ed->installEventFilter(this);
    }
    setAccessibleDescription("Alt+F moves to the forms; the arrow keys move from form to form.");
}

void TfConj::FocusForms() {
    FocusCell(lastCell_ ? lastCell_.data() : ui->edInfinitive);
}

void TfConj::FocusCell(QLineEdit* cell) {
    // Not a tab focus: that would select the whole form.
    cell->setFocus(Qt::OtherFocusReason);
    // The whole cell comes into view, with some room around it (ensureWidgetVisible would
    // show only its caret).
    if (auto* area = findChild<QScrollArea*>("scrollArea")) {
        const QRect r(cell->mapTo(area->widget(), QPoint(0, 0)), cell->size());
        const int room = quil::ui::Dp(16);
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + room,
                            r.height() / 2 + room);
    }
}

// The cells stand in columns of equal left edges and rows of equal tops, so the next cell
// in a direction is the nearest one on the same line of the screen.
QLineEdit* TfConj::CellNextTo(const QLineEdit* from, int key) const {
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const int sign = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
    QLineEdit* best = nullptr;
    int bestDistance = INT_MAX;
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        if (ed == from || !ed->isEnabled()) {
            continue;
        }
        const QPoint d = ed->pos() - from->pos();
        const int along = vertical ? d.y() : d.x();
        const int across = vertical ? d.x() : d.y();
        if (across == 0 && along * sign > 0 && std::abs(along) < bestDistance) {
            best = ed;
            bestDistance = std::abs(along);
        }
    }
    return best;
}

bool TfConj::eventFilter(QObject* watched, QEvent* e) {
    auto* cell = qobject_cast<QLineEdit*>(watched);
    if (cell && e->type() == QEvent::FocusIn) {
        lastCell_ = cell;
    } else if (cell && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const int k = key->key();
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right)) {
            // At the edge the focus stays, and the cell comes into view.
            QLineEdit* next = CellNextTo(cell, k);
            FocusCell(next ? next : cell);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

TfConj::~TfConj() = default;

void TfConj::FormCreate() {
    for (const quil::TSlot& s : quil::AllSlots()) {
        if (s.Personal()) {
            const TCellPlace at = CellPlace(s);
            edConj[at.Row][at.Column] =
                findChild<QLineEdit*>(QString::fromStdString(PersonalCellName(s)));
        }
    }
}

QLineEdit* TfConj::Cell(const quil::TSlot& s) const {
    if (s.Personal()) {
        const TCellPlace at = CellPlace(s);
        return edConj[at.Row][at.Column];
    }
    if (s.Mood == quil::TMood::Infinitive) {
        return ui->edInfinitive;
    }
    return s.Tense == quil::TTense::Gerund ? ui->edGerund : ui->edParticiple;
}

void TfConj::SetChoiceFonts() {
    ShowChoice(ConjFormKind, ConjGender);
}

void TfConj::ShowChoice(const std::string& formKind, const std::string& gender) {
    const struct {
        QPushButton* Button;
        bool Chosen;
    } choices[] = {{ui->btAffirmative, formKind == "affirmative"},
                   {ui->btNegative, formKind == "negative"},
                   {ui->btMasculine, gender == "masculine"},
                   {ui->btFeminine, gender == "feminine"}};
    for (const auto& c : choices) {
        SetBold(c.Button, c.Chosen);
        c.Button->setChecked(c.Chosen);
    }
}

// The table is filled again each time its window is activated: a form that stays is not
// written again, or a screen reader is told of every cell anew.
void TfConj::SetCell(QLineEdit* ed, const std::string& text, quil::TColor color) {
    const QString shown = QString::fromStdString(text);
    if (ed->text() != shown) {
        ed->setText(shown);
    }
    quil::ui::SetTextColor(ed, color);
    if (ed->cursorPosition() != 0) {
        ed->setCursorPosition(0);
    }
}

void TfConj::FillConjTable(quil::TVerb Verb, quil::TVerb Model, const std::string& FormKind,
                           const std::string& Gender, const quil::TTableOptions& Shown,
                           const quil::IniFile& Ini) {
    // The window's fields hold the terms; the table is made from the types.
    const quil::TForm form = quil::FormOfTerm(FormKind).value_or(quil::TForm::Affirmative);
    const quil::TGender gender = quil::GenderOfTerm(Gender).value_or(quil::TGender::Masculine);
    ui->stTitle->setText(
        QString::fromStdString(quil::ConjTableTitle(Verb.Infinitive, form, gender)));
    // A screen reader names the window by its verb; its caption stays as designed.
    const QString name = Verb.Infinitive.empty()
                             ? QString()
                             : QString::fromStdString("Conjugation of " + Verb.Infinitive);
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
    ShowChoice(FormKind, Gender);
    ui->laMeaning->setText(QString::fromStdString(quil::MeaningText(Verb)));
    // Every cell but the imperative 1st person singular, which stays empty.
    for (const quil::TConjCell& cell :
         quil::ConjTableCells(Verb, Model, form, gender, Shown, Ini)) {
        QLineEdit* target = Cell(cell.Slot);
        SetCell(target, cell.Shown, cell.Color);
        spoken_[target] = cell.Raw == quil::NotAvailable
                              ? QString()
                              : QString::fromStdString(quil::StripMarkers(cell.Raw));
    }
}

void TfConj::FormActivate() {
    // Before the first command there is no file yet; an empty one shows no stored forms.
    static const quil::IniFile noFile;
    FillConjTable(ConjVerb, ConjModel, ConjFormKind, ConjGender, Options,
                  ConjIni ? *ConjIni : noFile);
}

bool TfConj::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        quil::ui::Guarded([this] { FormActivate(); });
    }
    return QWidget::event(e);
}

// A choice button: the new form kind or gender, its bold mark, and a refill.
void TfConj::Choose(std::string& field, const char* value) {
    field = value;
    SetChoiceFonts();
    quil::ui::Guarded([this] { FormActivate(); });
}

void TfConj::btAffirmativeClick() {
    Choose(ConjFormKind, "affirmative");
}
void TfConj::btNegativeClick() {
    Choose(ConjFormKind, "negative");
}
void TfConj::btMasculineClick() {
    Choose(ConjGender, "masculine");
}
void TfConj::btFeminineClick() {
    Choose(ConjGender, "feminine");
}

void TfConj::btCloseClick() {
    close();
}

// Speech: every cell but the disabled one has a context menu whose "Say" speaks its form.
// A click gives a cell the focus (it stays out of the tab order), so that the Menu key
// opens the same menu.
void TfConj::WireCellMenus() {
    for (QLineEdit* ed : findChildren<QLineEdit*>()) {
        ed->setFocusPolicy(Qt::ClickFocus);
        ed->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ed, &QWidget::customContextMenuRequested, this, [this, ed](const QPoint& at) {
            quil::ui::Guarded([&] {
                if (QMenu* menu = CellMenu(ed)) {
                    menu->exec(ed->mapToGlobal(at));
                    delete menu;
                }
            });
        });
    }
}

QString TfConj::SpokenForm(const QLineEdit* cell) const {
    if (!cell->isEnabled()) {
        return {};
    }
    const auto it = spoken_.find(cell);
    return it == spoken_.end() ? QString() : it->second.trimmed();
}

QMenu* TfConj::CellMenu(QLineEdit* cell) {
    const QString text = SpokenForm(cell);
    if (text.isEmpty()) {
        return nullptr;
    }
    // The menu holds a speech command: the speech unit is loaded now if it was not.
    const quil::speech::Voice voice = speech_ ? speech_->SpeechVoice() : quil::speech::DefaultVoice;
    const bool slow = speech_ && speech_->SpeakSlowly();
    const QString whyNot = quil::ui::CurrentSpeaker().Unavailable(voice);

    QMenu* menu = cell->createStandardContextMenu();
    menu->setObjectName("pmCell");
    menu->setToolTipsVisible(true);
    QAction* say = new QAction("Say", menu);
    say->setObjectName("mCellSay");
    say->setEnabled(whyNot.isEmpty());
    say->setToolTip(whyNot);
    connect(say, &QAction::triggered, this,
            [text, voice, slow] { quil::ui::CurrentSpeaker().Say(text, voice, slow); });
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    menu->insertAction(first, say);
    menu->insertSeparator(first);
    return menu;
}
