// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace varn::platform {

namespace {

// Keeps child widgets at a fixed distance from the chosen edges of their parent as it resizes. The
// edges are stored as a property on each control, and the first anchored control with a parent
// gives that parent one tracker, which filters its resize events. Each resize shifts or stretches
// the children by the change since the last recorded size, so that size must match the layout the
// children currently have.
const char anchorsProperty[] = "varnAnchors";

// Lives as a child of the parent; tracks the size children were last placed
// for, because a hidden widget's resize event arrives late with no old size.
class AnchorTracker : public QObject
{
public:
    explicit AnchorTracker(QWidget *parent)
        : QObject(parent)
        , m_parent(parent)
        , m_lastSize(parent->size())
    {
        setObjectName(QStringLiteral("varnAnchorTracker"));
        parent->installEventFilter(this);
    }

    static AnchorTracker *of(QWidget *parent)
    {
        return parent->findChild<AnchorTracker *>(QStringLiteral("varnAnchorTracker"), Qt::FindDirectChildrenOnly);
    }

    void rebase() { m_lastSize = m_parent->size(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_parent && event->type() == QEvent::Resize)
            follow();
        // The event is only observed; the parent still handles its own resize.
        return false;
    }

private:
    void follow()
    {
        const QSize size = m_parent->size();
        const int dw = size.width() - m_lastSize.width();
        const int dh = size.height() - m_lastSize.height();
        // Stored before any child moves, so a further resize during the loop is measured from this
        // size.
        m_lastSize = size;
        if (dw == 0 && dh == 0)
            return;
        const auto children = m_parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            const Qt::Edges edges = Anchors::anchors(child);
            if (!edges)
                continue;
            QRect r = child->geometry();
            // With the parent going from 200 to 250 wide, a child anchored right only moves 50 to
            // the right; one anchored left and right grows by 50.
            if (edges & Qt::RightEdge) {
                if (edges & Qt::LeftEdge)
                    r.setWidth(r.width() + dw);
                else
                    r.moveLeft(r.left() + dw);
            }
            if (edges & Qt::BottomEdge) {
                if (edges & Qt::TopEdge)
                    r.setHeight(r.height() + dh);
                else
                    r.moveTop(r.top() + dh);
            }
            child->setGeometry(r);
        }
    }

    QWidget *m_parent;
    QSize m_lastSize;
};

} // namespace

void Anchors::setAnchors(QWidget *control, Qt::Edges edges)
{
    control->setProperty(anchorsProperty, int(edges));
    // Without a parent only the edges are stored, and no tracker is made.
    QWidget *parent = control->parentWidget();
    if (parent && !AnchorTracker::of(parent))
        new AnchorTracker(parent);
}

Qt::Edges Anchors::anchors(const QWidget *control)
{
    const QVariant value = control->property(anchorsProperty);
    // Left and top by default, which leaves the geometry unchanged.
    return value.isValid() ? Qt::Edges(value.toInt()) : Qt::Edges(Qt::LeftEdge | Qt::TopEdge);
}

void Anchors::rebase(QWidget *parent)
{
    if (AnchorTracker *tracker = AnchorTracker::of(parent))
        tracker->rebase();
}

} // namespace varn::platform
