/*
 * Builds the labels and switch pictures of a properties window and finds them again by control
 * name and element. Adding a label parents it to the window and enters it in the map; later writes
 * of text or switch state look it up there and do nothing when it is missing, so a control has to
 * be added before it is filled. A switch is such a label too, with its state kept as a property
 * beside the picture.
 */
#include "program/ui/properties_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "app/app_state.h"
#include "core/ui/pictures.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

PropertiesWindow::PropertiesWindow(AppState& state, const Pictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(state), pictures_(pictures) {
    setAttribute(Qt::WA_StyledBackground, true);
}

// Registering the same name and element twice leaves the later label in the map; the earlier one
// stays on the window but can no longer be looked up.
void PropertiesWindow::Register(const std::string& name, int index, QLabel* label) {
    labels_[{name, index}] = label;
}

QLabel* PropertiesWindow::AddLabel(const std::string& name, int index, const char* role,
                                   int minimumWidth) {
    auto* label = new QLabel(this);
    label->setProperty("role", role);
    if (minimumWidth > 0) label->setMinimumWidth(minimumWidth);
    // A negative index leaves the number off the object name: "Name" with -1 stays "Name", with 3
    // it becomes "Name3". The map key keeps the -1.
    label->setObjectName(QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
    Register(name, index, label);
    return label;
}

QFrame* PropertiesWindow::AddGroup(QGridLayout*& grid) {
    auto* group = new QFrame(this);
    group->setProperty("role", "group");
    grid = new QGridLayout(group);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    return group;
}

QLabel* PropertiesWindow::Caption(const QString& text, QWidget* group) {
    auto* label = new QLabel(text, group);
    label->setProperty("role", "caption");
    return label;
}

QLabel* PropertiesWindow::AddSwitch(const std::string& name, int index, int pictureSet) {
    QLabel* image = AddLabel(name, index, "");
    image->setProperty("shown", -1);
    // Takes the larger width and the larger height of the two pictures: 20 x 10 and 16 x 12
    // reserve 20 x 12.
    if (pictureSet >= 0)
        image->setMinimumSize(pictures_.TwoState(pictureSet, 0)
                                  .size()
                                  .expandedTo(pictures_.TwoState(pictureSet, 1).size()));
    return image;
}

QLabel* PropertiesWindow::Label(const std::string& name, int index) const {
    auto it = labels_.find({name, index});
    return it == labels_.end() ? nullptr : it->second;
}

int PropertiesWindow::SwitchState(const std::string& name, int index) const {
    QLabel* l = Label(name, index);
    return l ? l->property("shown").toInt() : -1;
}

void PropertiesWindow::ShowSwitch(const std::string& name, int index, int pictureSet, int on) {
    QLabel* image = Label(name, index);
    if (!image) return;
    image->setProperty("shown", on);
    const QPixmap picture = pictures_.TwoState(pictureSet, on);
    image->setPixmap(picture);
    // A narrow panel (the combination library's summary) must not squeeze the switch away.
    image->setMinimumSize(picture.size());
}

void PropertiesWindow::SetText(const std::string& name, int index, const std::string& text) {
    if (QLabel* l = Label(name, index)) l->setText(NameText(text));
}

std::string PropertiesWindow::TitleOf(const std::string& name, const SynthMemory& memory) const {
    std::string title = state_.model.ModelName;
    if (&memory != &state_.EditorMemory && !memory.AllDataFileName.empty()) {
        const std::string& path = memory.AllDataFileName;
        // Keeps what follows the last slash: "/a/b.pcg" gives "b.pcg", and a path without a slash
        // is used whole.
        const size_t slash = path.find_last_of('/');
        title = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return name + "   " + title;
}

void PropertiesWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        close();
        return;
    }
    e->accept();
}

}  // namespace qorvane
