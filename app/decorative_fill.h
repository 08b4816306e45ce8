#pragma once
// The main window's client area: a dark gradient with a large white caption centred at
// its bottom.

#include <QFont>
#include <QWidget>

namespace kt {

class DecorativeFill : public QWidget {
    Q_OBJECT
public:
    explicit DecorativeFill(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    QFont captionFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QFont m_font;
};

}  // namespace kt
