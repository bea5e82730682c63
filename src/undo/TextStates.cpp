#include "undo/TextStates.h"

#include <cmath>

#include "model/ResizeReasons.h"
#include "model/TextLayer.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/MakeState.h"

namespace Ostrel::Undo {

using namespace UndoBase;

StatePtr MakeState::TextValue(Vaz::TextLayer& text, Op& op) {
    text.Affect(op.IsPerformed);
    return std::make_shared<const TextValueState>(text.Id(), text.Text());
}

StatePtr MakeState::TextBehavior(Vaz::TextLayer& text, Op& op) {
    text.Affect(op.IsPerformed);
    return std::make_shared<const TextBehaviorState>(text.Id(), text.TextBehavior(), text.Width(), text.Height());
}

StatePtr MakeState::TextTruncate(Vaz::TextLayer& text, Op& op) {
    text.Affect(op.IsPerformed);
    return std::make_shared<const TextTruncateState>(text.Id(), text.Truncate());
}

StatePtr MakeState::TextMaxLines(Vaz::TextLayer& text, Op& op) {
    text.Affect(op.IsPerformed);
    return std::make_shared<const TextMaxLinesState>(text.Id(), text.MaxLines());
}

StatePtr MakeState::DrawTextOnPath(Vaz::TextLayer& text, Op& op) {
    text.Affect(op.IsPerformed);
    return std::make_shared<const DrawTextOnPathState>(text.Id(), text.DrawOnPath());
}

StatePtr MakeState::TextWarpGlyphs(Vaz::TextLayer& text, Op& op) {
    text.Affect(op.IsPerformed);
    return std::make_shared<const TextWarpGlyphsState>(text.Id(), text.WarpGlyphs());
}

namespace {

// Sets one property of the text layer, then lays its text out again without changing its size.
template <class Record>
class TextHandler : public StateHandlerBase<Record> {
public:
    using Set = void (*)(Vaz::TextLayer&, const Record&);
    TextHandler(IUndoDoc& doc, Set set) : StateHandlerBase<Record>(doc), m_set(set) {}
    void ApplyState(const Record& s) override {
        auto text = GetLayer<Vaz::TextLayer>(this->Doc(), s.Id);
        m_set(*text, s);
        (void)text->RefreshAsync(false);
        StateHandlerCore::AffectAndRefresh(*text);
    }

private:
    Set m_set;
};

template <class Record>
void AddText(HandlerTable& table, IUndoDoc& doc, typename TextHandler<Record>::Set set) {
    table.emplace(std::type_index(typeid(Record)), std::make_unique<TextHandler<Record>>(doc, set));
}

// Infinite or undefined sizes are never restored.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

} // namespace

void AddTextHandlers(HandlerTable& table, IUndoDoc& doc) {
    using T = Vaz::TextLayer;
    AddText<TextValueState>(table, doc, [](T& t, const TextValueState& s) { t.SetText(s.Text.value_or("")); });
    AddText<TextTruncateState>(table, doc, [](T& t, const TextTruncateState& s) { t.SetTruncate(s.Truncate); });
    AddText<TextMaxLinesState>(table, doc, [](T& t, const TextMaxLinesState& s) { t.SetMaxLines(s.MaxLines); });
    AddText<DrawTextOnPathState>(table, doc, [](T& t, const DrawTextOnPathState& s) { t.SetDrawOnPath(s.DrawOnPath); });
    AddText<TextWarpGlyphsState>(table, doc, [](T& t, const TextWarpGlyphsState& s) { t.SetWarpGlyphs(s.WarpGlyphs); });
    AddText<TextBehaviorState>(table, doc, [](T& t, const TextBehaviorState& s) {
        t.SetTextBehavior(s.Behavior, false, false);
        t.Resize(Vaz::ResizeReasons::StateRestore, Finite(s.Width, t.Width()), Finite(s.Height, t.Height()));
    });
}

} // namespace Ostrel::Undo
