#pragma once
// The pictures every editor shows: the two-state switch, LED and chain pictures (named, as the
// editors name them, by the number of the set's first picture: 115, 117, 119, 121, 123), the
// three-state set (-1, 0, 1), the drum windows' beat picture and the piano keys. All are our
// own drawings, kept as SVG and rendered for the screen's pixel density.
#include <QPixmap>
#include <QString>
#include <array>
#include <map>

namespace qorvane {

class Pictures {
  public:
    // The five two-state sets, then the three-state set, then the beat picture.
    void LoadSwitchPictures();
    bool SwitchPicturesLoaded() const { return !twoState_.empty(); }

    // The picture for value 0 (off) or 1 (on) of the set whose first picture is `firstPicture`;
    // a null picture for a set that does not exist.
    QPixmap TwoState(int firstPicture, int value) const;
    // The three-state set's picture for -1, 0 or 1.
    QPixmap ThreeState(int value) const;
    const QPixmap& BeatPicture() const { return beat_; }

    // Renders one of our SVG resources at its own size (or `size`) for the screen's density.
    static QPixmap Render(const QString& resource, QSize size = QSize());

    static QString PianoKeyResource(int note);

  private:
    std::map<int, std::array<QPixmap, 2>> twoState_;
    std::array<QPixmap, 3> threeState_;
    QPixmap beat_;
};

}  // namespace qorvane
