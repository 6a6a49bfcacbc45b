/*
 * Supplies the accessibility interfaces of the skinned controls through one factory that Qt asks
 * for each object. SkinFactory tests the object's type in order. A SkinnedFrame gets an interface
 * that drops the frame's pictures from its children and can take its name from the description
 * label. A SkinButton gets CSkinButtonAccessible, any other SkinImage becomes a plain Graphic, and
 * a QLabel with the link property becomes CLinkAccessible. Every other object gets nullptr and is
 * left to Qt's other factories. MarkAsLink sets that property and drops a label's earlier
 * interface so that the factory is asked again.
 */
#include "forms/SkinAccessible.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <iterator>

#include "forms/FormControls.h"
#include "forms/SkinButton.h"
#include "forms/SkinImage.h"
#include "forms/SkinnedFrame.h"

namespace {

// The property that marks a caption as a link.
constexpr const char* LinkProperty = "horalogLink";

// A skinned window: a dialog (or, the wide shape, a window) named by the title it shows,
// without the pictures of its frame.
class CSkinnedFrameAccessible : public QAccessibleWidget {
 public:
  explicit CSkinnedFrameAccessible(SkinnedFrame* frame)
      : QAccessibleWidget(frame, frame->FrameShape() == SkinnedFrame::Shape::Dialog
                                     ? QAccessible::Dialog
                                     : QAccessible::Window) {}

  QString text(QAccessible::Text type) const override {
    // With no accessible name set, the text of lblDescription names the window. A missing or empty
    // label leaves Qt's own name.
    if (type == QAccessible::Name && Frame()->accessibleName().isEmpty() &&
        Frame()->lblDescription && !Frame()->lblDescription->text().isEmpty())
      return Frame()->lblDescription->text();
    return QAccessibleWidget::text(type);
  }
  // childCount, child and indexOfChild all go through Children, so every index refers to the
  // filtered list. The list is rebuilt on each call, and an index outside it gives nullptr.
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> children = Children();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  SkinnedFrame* Frame() const { return static_cast<SkinnedFrame*>(widget()); }
  // Qt's children of the window without the title bar's and the body's pictures.
  QList<QAccessibleInterface*> Children() const {
    const SkinnedFrame* frame = Frame();
    const QObject* frameParts[] = {frame->imgBorder, frame->imgBG, frame->imgBorderLeft,
                                   frame->imgBorderRight};
    QList<QAccessibleInterface*> children;
    // Each of Qt's children is kept unless its object is one of the four frame pictures.
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (child && std::find(std::begin(frameParts), std::end(frameParts), child->object()) ==
                       std::end(frameParts))
        children.append(child);
    }
    return children;
  }
};

// A caption that opens a page.
class CLinkAccessible : public QAccessibleWidget {
 public:
  explicit CLinkAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(type);
  }
  QStringList actionNames() const override {
    QStringList names;
    // Press is offered only while the label is enabled, and it comes before the actions Qt's
    // widget interface lists.
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& actionName) override {
    if (actionName != pressAction()) {
      QAccessibleWidget::doAction(actionName);
      return;
    }
    if (!widget()->isEnabled()) return;
    // The click the window opens the page on, as the pointer makes it.
    QWidget* label = widget();
    // For a 100 by 20 label, the centre is (50, 10) in the label's coordinates. mapToGlobal gives
    // the same point on the screen for the events.
    const QPointF centre = QRectF(label->rect()).center();
    const QPointF global = label->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    // The release reports no button held, as a real click's release does, so the window sees the
    // same pair of events the pointer makes.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
  }
};

QAccessibleInterface* SkinFactory(const QString&, QObject* object) {
  // SkinButton is tested before SkinImage: a SkinButton is also a SkinImage and would otherwise
  // get the plain Graphic interface.
  if (auto* frame = qobject_cast<SkinnedFrame*>(object)) return new CSkinnedFrameAccessible(frame);
  if (auto* button = qobject_cast<SkinButton*>(object)) return new CSkinButtonAccessible(button);
  if (auto* image = qobject_cast<SkinImage*>(object))
    return new QAccessibleWidget(image, QAccessible::Graphic);
  auto* label = qobject_cast<QLabel*>(object);
  if (label && label->property(LinkProperty).toBool()) return new CLinkAccessible(label);
  return nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
  // Qt installs a factory once, however often it is given.
  QAccessible::installFactory(SkinFactory);
}

CSkinButtonAccessible::CSkinButtonAccessible(SkinButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

SkinButton* CSkinButtonAccessible::Button() const { return static_cast<SkinButton*>(widget()); }

QStringList CSkinButtonAccessible::actionNames() const {
  QStringList names;
  if (widget()->isEnabled()) names << pressAction();
  return names + QAccessibleWidget::actionNames();
}

void CSkinButtonAccessible::doAction(const QString& actionName) {
  if (actionName != pressAction()) {
    QAccessibleWidget::doAction(actionName);
    return;
  }
  // Press emits the button's Click signal instead of sending mouse events, and does nothing while
  // the button is disabled.
  if (widget()->isEnabled()) emit Button()->Click();
}

void FormControls::MarkAsLink(QLabel* caption) {
  caption->setProperty(LinkProperty, true);
  // Setting the text may have made the caption's interface already, as a plain label: it
  // is made anew, as a link.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(caption);
  // Only an interface with another role is deleted; one already made as a Link is kept.
  if (made && made->role() != QAccessible::Link)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
