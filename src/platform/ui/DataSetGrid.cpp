#include "ui/DataSetGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace ui {

namespace {

const char *const kFitterName = "columnFitter";

// Keeps a grid's column widths: measured when the rows change, fitted into the viewport when it is
// shown or its width changes.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView &view, DataSetModel &model)
        : QObject(&view)
        , m_view(view)
        , m_viewport(view.viewport())
        , m_model(model)
    {
        setObjectName(QLatin1String(kFitterName));
        m_viewport->installEventFilter(this);
    }

    int naturalWidth() const { return std::accumulate(m_natural.begin(), m_natural.end(), 0); }
    // A grid on a page not shown yet has no width of its own to compare: the window widens when it shows.
    void widenWhenShown() { m_widenWhenShown = true; }

    void measure()
    {
        m_pending = false;
        m_natural.clear();
        m_floor.clear();
        const QHeaderView *header = m_view.horizontalHeader();
        const int charWidth = m_view.fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (int i = 0; i < m_model.columns().size(); ++i) {
            const GridColumn &c = m_model.columns()[i];
            const int title = header->sectionSizeHint(i);
            // Through the base class, where it is public.
            int width = std::max(static_cast<const QAbstractItemView &>(m_view).sizeHintForColumn(i), title);
            if (c.width > 0)
                width = c.width;
            else if (c.chars > 0)
                width = c.chars * charWidth + 12;
            m_natural << width;
            m_floor << std::min(width, title);
        }
        fit();
    }

    void measureLater()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, &ColumnFitter::measure);
    }

    void fit()
    {
        QHeaderView *header = m_view.horizontalHeader();
        // The last column's stretch is done here, after the fitting, instead of by the header.
        if (header->stretchLastSection()) {
            m_fill = true;
            header->setStretchLastSection(false);
        }
        QList<int> widths = m_natural;
        if (widths.isEmpty())
            return;
        if (m_view.isVisible()) {
            const int available = m_view.viewport()->width();
            m_fittedTo = available;
            widths = fitted(available);
            const int used = std::accumulate(widths.begin(), widths.end(), 0);
            if (m_fill && used < available)
                widths.last() += available - used;
        }
        for (int i = 0; i < widths.size(); ++i)
            m_view.setColumnWidth(i, widths[i]);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport's own pointer, not the view's: the viewport still gets events (hiding) while the view
        // is being destroyed, when the view may no longer be asked anything.
        if (watched == m_viewport
            && ((event->type() == QEvent::Resize && m_viewport->width() != m_fittedTo)
                || event->type() == QEvent::Show)) {
            fit();
            if (m_widenWhenShown && m_view.isVisible()) {
                m_widenWhenShown = false;
                // After the page's own layout has given the grid its width.
                QTimer::singleShot(0, &m_view, [view = &m_view] { widenToShowColumns(*view); });
            }
        }
        return false;
    }

private:
    // The widest columns give way first: every column wider than a common cap is cut to it (not below
    // its floor), the cap as high as the available width allows.
    QList<int> fitted(int available) const
    {
        auto widthsAt = [this](int cap) {
            QList<int> out;
            for (int i = 0; i < m_natural.size(); ++i)
                out << std::max(m_floor[i], std::min(m_natural[i], cap));
            return out;
        };
        auto total = [](const QList<int> &w) { return std::accumulate(w.begin(), w.end(), 0); };
        if (naturalWidth() <= available)
            return m_natural;
        int low = 0;
        int high = *std::max_element(m_natural.begin(), m_natural.end());
        while (low < high) {
            const int cap = (low + high + 1) / 2;
            if (total(widthsAt(cap)) <= available)
                low = cap;
            else
                high = cap - 1;
        }
        return widthsAt(low);
    }

    QTableView &m_view;
    QWidget *m_viewport;
    DataSetModel &m_model;
    QList<int> m_natural;
    QList<int> m_floor;
    bool m_fill = false;
    bool m_pending = false;
    bool m_widenWhenShown = false;
    int m_fittedTo = -1;
};

ColumnFitter *fitterOf(const QTableView &view)
{
    return dynamic_cast<ColumnFitter *>(
        view.findChild<QObject *>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
}

}

DataSetModel::DataSetModel(dataset::ClientDataSet &dataset, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
    , m_columns(std::move(columns))
{
    for (const GridColumn &c : m_columns)
        m_fieldNumbers << m_dataset.fieldIndex(c.field);
    m_rows = m_dataset.recordCount();
    connect(&m_dataset, &dataset::ClientDataSet::rowsChanged, this, [this] {
        if (m_inPlace)
            m_changedInPlace = true;
        else
            reset();
    });
}

void DataSetModel::reset()
{
    beginResetModel();
    // Fields may have been defined by the first load.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_fieldNumbers[i] = m_dataset.fieldIndex(m_columns[i].field);
    m_rows = m_dataset.recordCount();
    endResetModel();
}

bool DataSetModel::changeInPlace(const std::function<bool()> &change)
{
    m_inPlace = true;
    m_changedInPlace = false;
    bool ok = false;
    try {
        ok = change();
    } catch (...) {
        m_inPlace = false;
        reset();
        throw;
    }
    m_inPlace = false;
    if (!m_changedInPlace)
        return ok;
    if (m_dataset.recordCount() == m_rows && m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    else
        reset();
    return ok;
}

void DataSetModel::setCodeCheck(const QString &field, std::function<bool(const QString &)> known)
{
    setRowCodeCheck(field, [known = std::move(known)](int, const QString &code) { return known(code); });
}

void DataSetModel::setRowCodeCheck(const QString &field, std::function<bool(int, const QString &)> known)
{
    m_codeField = field;
    m_codeKnown = std::move(known);
}

bool DataSetModel::isMissingCode(const QModelIndex &index) const
{
    if (!m_codeKnown || !index.isValid() || m_columns[index.column()].field.compare(m_codeField, Qt::CaseInsensitive))
        return false;
    const QString code = data(index).toString().trimmed();
    return code.isEmpty() || !m_codeKnown(index.row(), code);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataset.recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_fieldNumbers[index.column()];
        return field < 0 ? QString() : m_dataset.valueAt(index.row(), field).toString();
    }
    case Qt::BackgroundRole:
        if (isMissingCode(index))
            return missingCode;
        return (index.row() + 1) % 2 ? m_colours.odd : m_colours.even;   // record numbers start at 1
    case Qt::ForegroundRole: return QColor(Qt::black);
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title.isEmpty() ? m_columns[section].field : m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    const bool current = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    if (current && model)
        o.backgroundBrush = model->isMissingCode(index) ? missingCodeCurrent : model->colours().selected;
    // Drawn without the style's own selection colours: the row colours above are the system's.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    o.palette.setColor(QPalette::Text, Qt::black);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
}

bool GridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && view && index.isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The cell's margins on both sides: the text is elided a little before the cell's edge.
        if (!text.isEmpty() && option.fontMetrics.horizontalAdvance(text) + 6 > option.rect.width()) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

int missingWidth(const QTableView &view)
{
    const ColumnFitter *fitter = fitterOf(view);
    return fitter ? std::max(0, fitter->naturalWidth() - view.viewport()->width()) : 0;
}

void widenToShowColumns(QTableView &view)
{
    if (!view.isVisible()) {
        if (ColumnFitter *fitter = fitterOf(view))
            fitter->widenWhenShown();
        return;
    }
    const int missing = missingWidth(view);
    QWidget *window = view.window();
    if (missing <= 0 || !window)
        return;
    const QRect screen = window->screen()->availableGeometry();
    // The window's frame takes a little of the screen too.
    const int width = std::min(window->width() + missing, screen.width() - 16);
    if (width <= window->width())
        return;
    window->resize(width, window->height());
    const QRect frame = window->frameGeometry();
    if (frame.right() > screen.right())
        window->move(std::max(screen.left(), window->x() - (frame.right() - screen.right())), window->y());
}

void bindGrid(QTableView &view, DataSetModel &model)
{
    view.setModel(&model);
    view.setItemDelegate(new GridDelegate(&view));
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per row, and each column as wide as what it shows unless it has a width of its own: a
    // long name is read whole instead of being cut beside a short code's wide column.
    view.setWordWrap(false);
    auto *fitter = new ColumnFitter(view, model);
    fitter->measure();
    QObject::connect(&model, &QAbstractItemModel::modelReset, fitter, &ColumnFitter::measure);
    // A value posted in place may be wider than its column was.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, fitter, &ColumnFitter::measureLater);

    dataset::ClientDataSet *ds = &model.dataset();
    auto showCurrent = [&view, &model, ds] {
        const int row = ds->recNo() - 1;
        if (row >= 0 && view.currentIndex().row() != row)
            view.setCurrentIndex(model.index(row, std::max(0, view.currentIndex().column())));
    };
    QObject::connect(ds, &dataset::ClientDataSet::currentChanged, &view, showCurrent);
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, showCurrent);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, &view,
                     [ds](const QModelIndex &current) {
                         if (current.isValid() && ds->isActive() && ds->recNo() != current.row() + 1)
                             ds->setRecNo(current.row() + 1);
                     });
    showCurrent();
}

}
