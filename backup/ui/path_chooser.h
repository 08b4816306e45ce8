#pragma once
// A folder or file chooser: the chosen path shown read-only beside a browse button. Typing is
// not possible; the path comes from the dialog (or from setPath()).

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kt {

class PathChooser : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Folder, File };
    PathChooser(Mode mode, QWidget* parent = nullptr);

    QString path() const;
    void setPath(const QString& path);
    // Where the dialog opens when no path is chosen yet.
    void setStartFolder(const QString& folder) { m_startFolder = folder; }
    // "Description|*.ext|Description|*.ext" pairs, the first pair selected.
    void setFilter(const QString& filter) { m_filter = filter; }
    void setDialogTitle(const QString& title) { m_title = title; }

    void browse();

Q_SIGNALS:
    void pathChanged(const QString& path);

private:
    QString dialogFilter() const;

    Mode m_mode;
    QString m_startFolder;
    QString m_filter;
    QString m_title;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
};

}  // namespace kt
