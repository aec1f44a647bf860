/*
 * Lays out the Song Select dialog and passes its buttons and keys to the search engine. The dialog
 * keeps no search state: each action calls an engine function on the shared state, and ShowHint
 * then copies the resulting hint to the label. A search may end at once or wait for data, in which
 * case DataArrived finishes it.
 */
#include "sequencer/ui/song_sel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_state.h"
#include "core/ui/transfer_window_helpers.h"
#include "core/ui/window_helpers.h"
#include "sequencer/song_select.h"

namespace qorvane {

Song_Sel::Song_Sel(AppState& state, QWidget* parent)
    : QDialog(parent, FixedDialogFlags),  // a dialog: no minimise or maximise button
      state_(state) {
    setObjectName(QStringLiteral("Song_Sel"));
    setWindowTitle(QStringLiteral("Song Select"));
    setWindowModality(Qt::ApplicationModal);

    label1_ =
        new QLabel(QStringLiteral("Enter the exact name of the song you want to edit:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    // The instrument shows 16 characters of a name: a longer text is cut to them.
    text1_->setMaxLength(static_cast<int>(SongNameLength));
    text1_->setFont(QFont(QStringLiteral("monospace")));
    command1_ = new QPushButton(QStringLiteral("Search"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    // Room for two lines from the start, so a longer hint does not make the dialog jump.
    label2_->setMinimumHeight(label2_->fontMetrics().height() * 2 + 4);
    command2_ = new QPushButton(QStringLiteral("OK"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(QStringLiteral("Cancel"), this);
    command3_->setObjectName(QStringLiteral("Command3"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(label1_, 0, 0, 1, 3);
    grid->addWidget(text1_, 1, 0, 1, 2);
    grid->addWidget(command1_, 1, 2);
    grid->addWidget(label2_, 2, 0, 1, 3);
    grid->addWidget(command2_, 3, 1);
    grid->addWidget(command3_, 3, 2);
    grid->setColumnStretch(0, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // With a fixed width a long hint wraps instead of widening the dialog, whose size follows its
    // contents.
    label2_->setFixedWidth(label1_->sizeHint().width() + 40);

    connect(command1_, &QPushButton::clicked, this, &Song_Sel::Search);
    // Enter in the name box searches, and only that: the box uses the key up, so the dialog
    // does not press its default button as well.
    text1_->installEventFilter(this);
    connect(command2_, &QPushButton::clicked, this, &Song_Sel::Ok);
    connect(command3_, &QPushButton::clicked, this, &Song_Sel::reject);
}

bool Song_Sel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric pad carries KeypadModifier, so that bit is ignored; with Ctrl,
        // Shift or Alt held the key is left to the dialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Song_Sel::Open() {
    // StartSongSelect also resets the hint, so it must run before ShowHint.
    text1_->setText(NameText(StartSongSelect(state_)));
    ShowHint();
    show();
    CentreOnScreen(this);
    raise();
    activateWindow();
    text1_->setFocus();
}

void Song_Sel::DataArrived() {
    if (ContinueSongSearch(state_)) ShowHint();
}

void Song_Sel::Search() {
    // Latin-1 gives one byte per character, so the box's 16 characters stay within the engine's
    // 16-byte limit; in UTF-8 an "é" would take two.
    SearchSong(state_, text1_->text().toLatin1().toStdString());
    ShowHint();
}

void Song_Sel::Ok() {
    // This also ends a waiting search, since `accept` does not pass through `reject`.
    SongSelectOK(state_);
    QDialog::accept();
}

// Cancel, Esc and the title bar's close button all end here, so a waiting search is dropped each
// way.
void Song_Sel::reject() {
    SongSelectCancel(state_);
    QDialog::reject();
}

void Song_Sel::ShowHint() {
    label2_->setText(NameText(state_.song.select.Hint));
}

}  // namespace qorvane
