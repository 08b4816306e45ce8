#pragma once
// The fill-up entry window: a new fill-up of a vehicle, written when OK accepts it.

#include "core/app_context.h"
#include "entries/ui/fill_up_dialog.h"

namespace kt {

class TForm_plein : public FillUpDialog {
    Q_OBJECT
public:
    explicit TForm_plein(AppContext& ctx, QWidget* parent = nullptr);

    void kilometrageExit() override;
    void LMDShapeButton1Click() override;

    // The reading of the latest fill-up found by a vehicle pick in this run: a refused reading
    // falls back to it. It outlives the window.
    qint64 lastOdometer() const { return m_ctx.session.lastOdometer; }

protected:
    void readingProposed(qint64 reading) override { m_ctx.session.lastOdometer = reading; }
};

}  // namespace kt
