#include "program/ui/zodovovu_prg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/ui/panel_3d.h"
#include "core/ui/slider.h"

namespace qorvane {

namespace {

// The switch pictures: an LED that tells on from off. Each set has its own colour so that the
// insert, master and window switches read apart.
QPixmap SwitchPicture(int pictureSet, int shown) {
    QColor on("#39d353");
    if (pictureSet == 115) on = QColor("#ff5a4f");
    if (pictureSet == 119) on = QColor("#ffb020");
    QPixmap pm(26, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#4a5563"), 1));
    p.setBrush(QColor("#2b323c"));
    p.drawRoundedRect(QRectF(0.5, 0.5, 25, 13), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(shown == 1 ? on : QColor("#56606c"));
    p.drawEllipse(QRectF(shown == 1 ? 14 : 3, 2.5, 9, 9));
    return pm;
}

constexpr const char* kStyle = R"(
qorvane--ZodovoVU_Prg { background: #d8dde3; }
QGroupBox { font-weight: bold; border: 1px solid #9aa4b0; border-radius: 4px; margin-top: 8px;
            background: #e6eaee; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QLabel[role="value"] { background: #fbfcfd; border: 1px solid #aab3bd; border-radius: 2px;
                       padding: 1px 4px; }
QLabel[role="caption"] { color: #3c4652; }
QLabel[role="mode"] { border: 1px solid #9aa4b0; border-radius: 3px; padding: 2px 8px;
                      font-weight: bold; color: black; background: #c9d0d8; }
QLabel[role="mode"][highlight="true"] { color: cyan; background: #1f2933; }
)";

}  // namespace

ZodovoVU_Prg::ZodovoVU_Prg(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), model_(state) {
    setObjectName(QStringLiteral("ZodovoVU_Prg"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(kStyle));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    // Oscillator mode, the oscillator in view and the drum kit.
    auto* modes = new QHBoxLayout;
    const char* modeNames[] = {"SINGLE", "DOUBLE", "DRUM"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(modeNames[i]), this);
        label->setProperty("role", "mode");
        label->setAlignment(Qt::AlignCenter);
        controls_[{"GrpBMd", i}] = label;
        modes->addWidget(label);
    }
    modes->addSpacing(12);
    auto* lmode = new QLabel(QStringLiteral("OSC 1"), this);
    lmode->setProperty("role", "caption");
    controls_[{"LMode", -1}] = lmode;
    modes->addWidget(lmode);
    auto* drumName = new QLabel(QStringLiteral("-"), this);
    drumName->setProperty("role", "value");
    drumName->setMinimumWidth(180);
    drumName->setVisible(false);
    controls_[{"DrumName", -1}] = drumName;
    modes->addWidget(drumName);
    auto* edit = new Panel3D(QStringLiteral("EDIT"), this);
    edit->setVisible(false);
    controls_[{"SSEdit", -1}] = edit;
    modes->addWidget(edit);
    modes->addStretch(1);
    root->addLayout(modes);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);

    // The two oscillator strips.
    auto* oscColumn = new QVBoxLayout;
    for (int o = 0; o < 2; ++o) {
        auto* box = new QGroupBox(o == 0 ? QStringLiteral("OSCILLATOR 1          ")
                                         : QStringLiteral("OSCILLATOR 2          "),
                                  this);
        controls_[{"OSCIL", o}] = box;
        auto* g = new QGridLayout(box);
        g->setContentsMargins(8, 10, 8, 6);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
        const char* letters[] = {"H", "L"};
        for (int k = 0; k < 2; ++k) {
            auto* letter = new QLabel(QString::fromLatin1(letters[k]), box);
            letter->setProperty("role", "caption");
            controls_[{o == 0 ? "PaL" : "PrL", 2 * k}] = letter;
            g->addWidget(letter, k, 0);
            QLabel* voice = AddValueLabel(k == 0 ? "VoiceH" : "VoiceL", o, 220);
            voice->setParent(box);
            g->addWidget(voice, k, 1);
            QLabel* level = AddValueLabel(k == 0 ? "LevHV" : "LevLV", o, 36);
            level->setParent(box);
            g->addWidget(level, k, 2);
        }
        auto* amp = new QHBoxLayout;
        auto* volCaption = new QLabel(QStringLiteral("Level"), box);
        volCaption->setProperty("role", "caption");
        amp->addWidget(volCaption);
        QLabel* vol = AddValueLabel("VolV", o, 36);
        vol->setParent(box);
        amp->addWidget(vol);
        auto* panCaption = new QLabel(QStringLiteral("Pan"), box);
        panCaption->setProperty("role", "caption");
        amp->addWidget(panCaption);
        QLabel* pan = AddValueLabel("PanV", o, 44);
        pan->setParent(box);
        amp->addWidget(pan);
        amp->addStretch(1);
        g->addLayout(amp, 2, 1, 1, 2);
        oscColumn->addWidget(box);
    }
    body->addLayout(oscColumn, 3);

    // The effect strips: IFX 1 with its sends, MFX 1 and MFX 2 with their returns.
    auto* fxColumn = new QVBoxLayout;
    auto strip = [&](const QString& title, int typeIndex, int switchIndex, int pictureSet,
                     const std::string& valueName, const std::string& sliderName, int first,
                     int count, const QStringList& captions) {
        auto* box = new QGroupBox(title, this);
        auto* g = new QGridLayout(box);
        g->setContentsMargins(8, 10, 8, 6);
        g->setVerticalSpacing(3);
        QLabel* sw = AddSwitch("ParS", switchIndex, pictureSet);
        sw->setParent(box);
        g->addWidget(sw, 0, 0);
        QLabel* type = AddValueLabel("ParV", typeIndex, 170);
        type->setParent(box);
        g->addWidget(type, 0, 1, 1, 2);
        for (int k = 0; k < count; ++k) {
            auto* caption = new QLabel(captions[k], box);
            caption->setProperty("role", "caption");
            g->addWidget(caption, 1 + k, 0);
            Slider* slider = AddSlider(sliderName, first + k);
            slider->setParent(box);
            g->addWidget(slider, 1 + k, 1);
            QLabel* value = AddValueLabel(valueName, first + k, 36);
            value->setParent(box);
            g->addWidget(value, 1 + k, 2);
        }
        fxColumn->addWidget(box);
    };
    strip(QStringLiteral("IFX 1"), 32, 33, 117, "InsertV", "InsertS", 0, 2,
          {QStringLiteral("Send 1"), QStringLiteral("Send 2")});
    strip(QStringLiteral("MFX 1"), 56, 57, 115, "ParV", "TPs", 80, 1, {QStringLiteral("Return")});
    strip(QStringLiteral("MFX 2"), 76, 77, 115, "ParV", "TPs", 81, 1, {QStringLiteral("Return")});
    body->addLayout(fxColumn, 2);
    root->addLayout(body);

    // The strip at the bottom: arpeggiator switch and pattern.
    auto* bar = new QFrame(this);
    controls_[{"PCMBar", -1}] = bar;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* arpCaption = new QLabel(QStringLiteral("Arpeggiator"), bar);
    arpCaption->setProperty("role", "caption");
    barLayout->addWidget(arpCaption);
    QLabel* arpSwitch = AddSwitch("ArpS", 97, 119);
    arpSwitch->setParent(bar);
    barLayout->addWidget(arpSwitch);
    QLabel* pattern = AddValueLabel("ParV", 98, 220);
    pattern->setParent(bar);
    barLayout->addWidget(pattern);
    barLayout->addStretch(1);
    root->addWidget(bar);

    // Nothing is loaded yet: SINGLE with oscillator 1 in view.
    qobject_cast<QLabel*>(controls_[{"GrpBMd", 0}])->setProperty("highlight", true);
    AddProgramObserver(state_.program, this);
}

ZodovoVU_Prg::~ZodovoVU_Prg() {
    RemoveProgramObserver(state_.program, this);
}

QLabel* ZodovoVU_Prg::AddValueLabel(const std::string& name, int index, int width) {
    auto* label = new QLabel(this);
    label->setProperty("role", "value");
    label->setMinimumWidth(width);
    label->setObjectName(QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
    controls_[{name, index}] = label;
    return label;
}

QLabel* ZodovoVU_Prg::AddSwitch(const std::string& name, int index, int pictureSet) {
    auto* image = new QLabel(this);
    image->setProperty("shown", -1);
    image->setPixmap(SwitchPicture(pictureSet, 0));
    image->setFixedSize(26, 14);
    controls_[{name, index}] = image;
    return image;
}

Slider* ZodovoVU_Prg::AddSlider(const std::string& name, int index) {
    auto* slider = new HSlider(this);
    slider->SetMin(0);
    slider->SetMax(127);
    slider->setMinimumWidth(110);
    controls_[{name, index}] = slider;
    return slider;
}

void ZodovoVU_Prg::ShowSwitch(QLabel* image, int pictureSet, int shown) {
    image->setProperty("shown", shown);
    image->setPixmap(SwitchPicture(pictureSet, shown));
}

QWidget* ZodovoVU_Prg::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

int ZodovoVU_Prg::SwitchState(const std::string& name, int index) const {
    QWidget* w = Control(name, index);
    return w ? w->property("shown").toInt() : -1;
}

void ZodovoVU_Prg::ControlChanged(const ControlChange& c) {
    if (c.view != ProgramView::Panel) return;
    QWidget* w = Control(c.control, c.index);
    if (!w) return;
    using K = ControlChange::Kind;
    switch (c.kind) {
        case K::Caption:
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(
                    QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size())));
            break;
        case K::Value:
            if (auto* slider = qobject_cast<Slider*>(w)) slider->SetValue(c.value);
            break;
        case K::Picture:
            if (auto* image = qobject_cast<QLabel*>(w)) ShowSwitch(image, c.pictureSet, c.value);
            break;
        case K::Enabled:
            w->setEnabled(c.value != 0);
            break;
        case K::Visible:
            w->setVisible(c.value != 0);
            break;
        case K::Highlight:
            w->setProperty("highlight", c.value != 0);
            w->style()->unpolish(w);
            w->style()->polish(w);
            break;
        case K::Tag:
            w->setProperty(
                "tag", QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size())));
            break;
    }
}

void ZodovoVU_Prg::ViewOperationRequested(ProgramView view, ViewOperation op, int) {
    if (view != ProgramView::Panel || op != ViewOperation::ChangeBank) return;
    // A bank made current brings back what the bank view hides: the mode labels, the letters,
    // the low multisample labels and the level labels of both oscillators.
    if (!isVisible()) return;
    for (int i = 0; i < 3; ++i) Control("GrpBMd", i)->setVisible(true);
    for (int o = 0; o < 2; ++o) {
        for (const char* name : {"VoiceL", "LevHV", "LevLV"}) Control(name, o)->setVisible(true);
    }
    for (int k : {0, 2}) {
        Control("PaL", k)->setVisible(true);
        Control("PrL", k)->setVisible(true);
    }
}

}  // namespace qorvane
