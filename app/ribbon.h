#pragma once
// A small ribbon: a caption line with the application menu and the help button, then tabs
// of captioned groups of large tool buttons, each bound to a QAction.

#include <QFrame>
#include <QWidget>

class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class QHBoxLayout;

namespace kt {

class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    explicit RibbonGroup(QWidget* parent = nullptr);

    // A large button (icon above its caption) bound to the action.
    QToolButton* addLargeAction(QAction* action);
    void setCaption(const QString& caption);
    QString caption() const;

private:
    QHBoxLayout* m_buttons;
    QLabel* m_caption;
};

class RibbonPage : public QWidget {
    Q_OBJECT
public:
    explicit RibbonPage(QWidget* parent = nullptr);
    RibbonGroup* addGroup(const QString& objectName);

private:
    QHBoxLayout* m_groups;
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

    RibbonPage* addPage(const QString& objectName);
    void setPageCaption(RibbonPage* page, const QString& caption);
    QString pageCaption(RibbonPage* page) const;

    QMenu* applicationMenu() const { return m_appMenu; }
    QToolButton* applicationButton() const { return m_appButton; }
    // Runs the given action when pressed.
    void setHelpAction(QAction* action);
    QToolButton* helpButton() const { return m_helpButton; }
    QTabWidget* tabs() const { return m_tabs; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_caption;
    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QToolButton* m_helpButton;
    QTabWidget* m_tabs;
};

}  // namespace kt
