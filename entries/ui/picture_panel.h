#pragma once
// The pictures tab of the entry and editing windows: the picture in its scroll box, and the
// paste, file and clear buttons. What it holds is written to IMAGE only when OK saves the row.

#include <QImage>
#include <QLabel>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace kt {

struct AppContext;

// The picture control: click toggles natural size and fitted size.
class PictureView : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class PicturePanel : public QWidget {
    Q_OBJECT
public:
    // fileFilter: the open-picture dialog's filter (Qt form).
    PicturePanel(AppContext& ctx, const QString& fileFilter, QWidget* parent = nullptr);

    // Shows a stored picture through the picture reader; returns its kind.
    int showStored(const QByteArray& blob);

    // Paste: message 7 when the clipboard holds no picture.
    void Button1Click();
    // File: the open-picture dialog, then loadFile.
    void Button2Click();
    // Clear: no picture, and IMAGE emptied on saving.
    void Button3Click();
    // Toggles natural size (scrolling) and fitted size (stretched, proportions kept).
    void Image2Click();

    // Takes the picture of a file, rendered as a bitmap; false when it is not a readable picture.
    bool loadFile(const QString& path);

    const QImage& picture() const { return m_picture; }
    bool changed() const { return m_changed; }
    bool fitted() const { return m_fitted; }
    // What saving writes to IMAGE: the picture as a bitmap file, or nothing.
    QByteArray bytesToStore() const;

    void setFileFilter(const QString& filter) { m_filter = filter; }
    void setTexts(bool english);

private:
    void takePicture(const QImage& picture);
    void render();

    AppContext& m_ctx;
    QString m_filter;
    QImage m_picture;
    bool m_changed = false;
    bool m_fitted = false;
    QScrollArea* ScrollBox1;
    PictureView* image2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace kt
