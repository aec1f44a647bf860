#pragma once
// `Song_Sel` ("Song Select"): the user types the name of a song as the instrument shows it, and
// "Search" finds it in the held sequencer data and makes it the song being edited (engine:
// `sequencer/song_select.h`). A fixed tool window, centred on the screen, always modal.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qorvane {

struct AppState;

class Song_Sel : public QDialog {
    Q_OBJECT
  public:
    explicit Song_Sel(AppState& state, QWidget* parent = nullptr);

    // The window opens: the text box shows the current song's name, the found song is emptied.
    void Open();
    // The sequencer data have arrived: a search that waits for them goes on.
    void DataArrived();

    QLabel* Label1() const { return label1_; }
    QLineEdit* Text1() const { return text1_; }
    QPushButton* Command1() const { return command1_; }
    QLabel* Label2() const { return label2_; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }

    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Search();
    void Ok();
    void ShowHint();

    AppState& state_;
    QLabel* label1_;
    QLineEdit* text1_;
    QPushButton* command1_;
    QLabel* label2_;
    QPushButton* command2_;
    QPushButton* command3_;
};

}  // namespace qorvane
