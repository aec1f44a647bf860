/*
 * Gives names one fixed-pitch face and works out how wide their places must be. The measuring
 * functions build a sample from the widest glyph and let the widget's own style add margins, frame
 * and padding, so the result follows style sheets too. Each polishes its widget first, since a
 * style sheet's font may not be applied before that. The delegate uses the same face and the same
 * style measurement to decide whether a cell cuts its text.
 */
#include "core/ui/widgets/name_cells.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>
#include <QToolTip>

namespace qorvane {

namespace {

// Sixteen of the font's widest glyphs among the characters a name holds.
QString WidestName(const QFont& font) {
    // The scan matters when neither listed family is installed and the substitute face is not
    // truly fixed-pitch.
    const QFontMetricsF metrics(font);
    QChar widest = QLatin1Char('W');
    for (char16_t c = 0x20; c < 0x7F; ++c)
        if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(widest))
            widest = QChar(c);
    return QString(NameLength, widest);
}

// The width the view's style gives an item that shows `text` in `font`.
int ItemWidth(const QAbstractItemView& view, const QFont& font, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.widget = &view;
    // The style reads the font, text and widget from the option, so an item need not exist in the
    // model to be measured.
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

bool CellCuts(const QAbstractItemView& view, const QStyleOptionViewItem& option,
              const QString& text) {
    return ItemWidth(view, option.font, text) > option.rect.width();
}

}  // namespace

QFont NameFont(const QFont& font) {
    QFont face = font;
    face.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    face.setStyleHint(QFont::TypeWriter);
    face.setFixedPitch(true);
    return face;
}

void NameCells::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base call fills in the index's own font first, so its size and weight carry over. The
    // metrics are a separate field and must be renewed to match the new face.
    option->font = NameFont(option->font);
    option->fontMetrics = QFontMetrics(option->font);
}

bool NameCells::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                          const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A tool tip supplied by the model takes precedence and is left to the base class.
    if (event && view && event->type() == QEvent::ToolTip &&
        !index.data(Qt::ToolTipRole).isValid()) {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text.trimmed();
        // The untrimmed text is measured because that is what the cell draws; the tip shows it
        // trimmed, and a blank name gets none.
        if (!text.isEmpty() && CellCuts(*view, cell, cell.text)) {
            QToolTip::showText(event->globalPos(), text, view, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

int NameCellWidth(const QAbstractItemView& view, bool bold, int besides) {
    view.ensurePolished();
    QFont font = NameFont(view.font());
    // Bold is set before the widest glyph is sought, since it can change the advances.
    font.setBold(bold);
    const QString widest = WidestName(font);
    return ItemWidth(view, font, widest + QString(besides, widest.front()));
}

int ShowNameColumn(QTableView& grid, int column) {
    grid.ensurePolished();
    // A delegate already in place is kept, so repeated calls do not pile up new ones. The view
    // does not own its delegate; the grid as parent deletes it.
    if (!qobject_cast<NameCells*>(grid.itemDelegateForColumn(column)))
        grid.setItemDelegateForColumn(column, new NameCells(&grid));
    // A grid with lines gives each cell a pixel less than its column.
    const int width = NameCellWidth(grid) + (grid.showGrid() ? 1 : 0);
    // The column is only ever widened here, so a larger width set elsewhere stays.
    if (grid.columnWidth(column) < width) grid.setColumnWidth(column, width);
    return grid.columnWidth(column);
}

int ShowNameList(QListWidget& list, int besides) {
    list.ensurePolished();
    if (!qobject_cast<NameCells*>(list.itemDelegate())) list.setItemDelegate(new NameCells(&list));
    // The scroll bar's width comes from its size hint, so it counts even while the bar is hidden.
    return NameCellWidth(list, false, besides) + 2 * list.frameWidth() +
           list.verticalScrollBar()->sizeHint().width();
}

int ShowNameBox(QLabel& box, int besides) {
    box.ensurePolished();
    const QFont face = NameFont(box.font());
    if (box.font() != face) box.setFont(face);
    const QString text = box.text();
    const QString widest = WidestName(box.font());
    // The label is measured by lending it the sample text for a moment; its own text is put back
    // before returning.
    box.setText(widest + QString(besides, widest.front()));
    const int width = box.sizeHint().width();
    box.setText(text);
    return width;
}

int ShowNameEditBox(QLineEdit& box) {
    box.ensurePolished();
    const QFont face = NameFont(box.font());
    if (box.font() != face) box.setFont(face);
    const QFontMetrics metrics(box.font());
    const QMargins margins = box.textMargins();
    // The text, the two pixels the box keeps beside it on each side and the cursor, inside the
    // frame the style (and the box's style sheet) draws around it.
    const QSize text(metrics.horizontalAdvance(WidestName(box.font())) + 2 * 2 + 1 +
                         margins.left() + margins.right(),
                     metrics.height() + margins.top() + margins.bottom());
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.features = QStyleOptionFrame::None;
    return box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &box).width();
}

QString NameInLines(const QString& name, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    if (fits(name)) return name;
    // The last break where both lines fit: at a blank (dropped), or after a "/" or "-"
    // ("Guitar/" "Plucked").
    for (qsizetype at = name.size() - 1; at > 0; --at) {
        const QChar c = name[at - 1];
        const bool blank = name[at] == QLatin1Char(' ');
        if (!blank && c != QLatin1Char('/') && c != QLatin1Char('-')) continue;
        const QString first = name.left(at).trimmed();
        const QString second = name.mid(at).trimmed();
        if (!first.isEmpty() && !second.isEmpty() && fits(first) && fits(second))
            return first + QLatin1Char('\n') + second;
    }
    // With no usable break the name is cut by width, though at least one character stays on the
    // first line, however narrow the place.
    qsizetype cut = name.size();
    while (cut > 1 && !fits(name.left(cut))) --cut;
    return name.left(cut) + QLatin1Char('\n') + name.mid(cut).trimmed();
}

}  // namespace qorvane
