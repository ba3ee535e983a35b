/*
 * Builds and looks up QTreeWidget nodes that keep a key and an image name in column 0's user-data
 * roles beside their text. addNode stores both before attaching the node under a parent or at top
 * level. nodeKey and nodeImage read them back, giving an empty string for a null node. findNode
 * walks every node depth-first and returns the first whose key matches, or null.
 */
#include "TreeNodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

}  // namespace

QTreeWidgetItem *addNode(QTreeWidget &tree, QTreeWidgetItem *parent, const QString &key, const QString &text,
                         const QString &image, const ImageList *images)
{
    // Given its text and data before it goes into the tree (ItemRows.h).
    auto *node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    setNodeImage(node, image, images);
    if (parent)
        parent->addChild(node);
    else
        tree.addTopLevelItem(node);
    return node;
}

QString nodeKey(const QTreeWidgetItem *node) { return node ? node->data(0, KeyRole).toString() : QString(); }

QString nodeImage(const QTreeWidgetItem *node) { return node ? node->data(0, ImageRole).toString() : QString(); }

void setNodeImage(QTreeWidgetItem *node, const QString &image, const ImageList *images)
{
    node->setData(0, ImageRole, image);
    // With no image list the icon is cleared, but the image name is still stored, so nodeImage
    // reports it.
    node->setIcon(0, images ? images->icon(image) : QIcon());
}

QTreeWidgetItem *findNode(const QTreeWidget &tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        if (nodeKey(*it) == key)
            return *it;
    return nullptr;
}
