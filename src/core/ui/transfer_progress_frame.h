#pragma once
// The frame of the modal bulk transfer windows (Receive, Transmit, the parameter list's
// transmit): a fixed dialog on one job of the engine that shows the job's progress when the
// engine says it changed (`Refresh`) and goes when the engine ends the job (`Dismiss`). However
// it goes, the job is closed once (`EndJob`).
#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace qorvane {

struct CoreState;
struct ProgressState;
class Panel3D;

class TransferProgressFrame : public QDialog {
    Q_OBJECT
  public:
    virtual void Refresh() = 0;
    // The engine has ended the job: the window goes.
    void Dismiss();

    void done(int result) override;

  protected:
    TransferProgressFrame(CoreState& state, const QString& name, QWidget* parent);

    // Stops what the window runs for the job and closes the job in the engine.
    virtual void EndJob() = 0;

    // A progress bar without its percentage.
    QProgressBar* AddProgressBar(const QString& name);
    // The rows of a bulk job: the progress bar `PBar`, the sunken status panel `Stat`, the
    // dump-type check box `DumpType` captioned `dumpCaption`, and the "Start" button `StartCom`
    // (the window lays them out).
    void BuildJobRows(const QString& dumpCaption);
    // The job's status text and progress.
    void ShowJob(const std::string& status, const ProgressState& progress);
    // Every 100 ms `tick` gets the time passed: it counts the wait for each answer, and the
    // engine asks or sends again, or stops the job, when the wait is over.
    void StartAnswerTimer(std::function<void(CoreState&, int)> tick);

    CoreState& state_;
    QProgressBar* PBar = nullptr;
    Panel3D* Stat = nullptr;
    QCheckBox* DumpType = nullptr;
    QPushButton* StartCom = nullptr;

  private:
    bool closing_ = false;
};

}  // namespace qorvane
