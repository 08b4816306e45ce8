#pragma once
// The prompts of the running program: modal message boxes titled "Kilotrak".

#include "core/prompts.h"

class QWidget;

namespace kt {

class MessageBoxPrompts : public Prompts {
public:
    // Boxes are centred on the window found active at the time, or on parent.
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text) override;
    int question(const QString& text, bool english) override;

private:
    QWidget* parentWidget() const;
    QWidget* m_parent = nullptr;
};

}  // namespace kt
