#include "platform/ui/controls/Grid.h"

#include "platform/ui/core/UIPropertyChangedEventArgs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace Ostrel::UI {

namespace {
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
using GridTrack = Grid::Track;
} // namespace

// The sizes that definitions of one group name want, within one shared size scope. Each definition reports
// the size its own grid found for it and gets the largest reported; when that largest changes, the other
// grids of the group lay out again.
class SharedSizeScope {
public:
    double Report(Grid& grid, DefinitionBase& definition, const std::string& group, double size) {
        auto& members = m_groups[group];
        double before = Largest(members);
        auto it = std::find_if(members.begin(), members.end(),
                               [&](const Member& m) { return m.Definition.lock().get() == &definition; });
        if (it == members.end()) {
            members.push_back({grid.SharedFrom<Grid>(), definition.SharedFrom<DefinitionBase>(), size});
        } else {
            it->Owner = grid.SharedFrom<Grid>();
            it->Size = size;
        }
        Prune(members);
        double after = Largest(members);
        if (after != before) InvalidateOthers(members, &grid);
        return after;
    }

    void Leave(const Grid& grid) {
        for (auto& [name, members] : m_groups) {
            double before = Largest(members);
            auto end = std::remove_if(members.begin(), members.end(), [&](const Member& m) {
                auto g = m.Owner.lock();
                return !g || g.get() == &grid;
            });
            if (end == members.end()) continue;
            members.erase(end, members.end());
            if (Largest(members) != before) InvalidateOthers(members, nullptr);
        }
    }

private:
    struct Member {
        std::weak_ptr<Grid> Owner;
        std::weak_ptr<DefinitionBase> Definition;
        double Size;
    };

    static double Largest(const std::vector<Member>& members) {
        double largest = 0;
        for (const auto& m : members) largest = std::max(largest, m.Size);
        return largest;
    }

    static void Prune(std::vector<Member>& members) {
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [](const Member& m) { return m.Owner.expired() || m.Definition.expired(); }),
                      members.end());
    }

    static void InvalidateOthers(const std::vector<Member>& members, const Grid* except) {
        for (const auto& m : members) {
            auto g = m.Owner.lock();
            if (g && g.get() != except) g->InvalidateMeasure();
        }
    }

    std::map<std::string, std::vector<Member>, std::less<>> m_groups;
};

constinit const AttachedProperty<std::int32_t> Grid::ColumnProperty{"Column", Owner<Grid>, 0};
constinit const AttachedProperty<std::int32_t> Grid::RowProperty{"Row", Owner<Grid>, 0};
constinit const AttachedProperty<std::int32_t> Grid::ColumnSpanProperty{"ColumnSpan", Owner<Grid>, 1};
constinit const AttachedProperty<std::int32_t> Grid::RowSpanProperty{"RowSpan", Owner<Grid>, 1};
constinit const AttachedProperty<bool> Grid::IsSharedSizeScopeProperty{"IsSharedSizeScope", Owner<Grid>, false};

namespace {
// The scope's group sizes, kept on the scope element itself so that they live and die with it.
constinit const AttachedProperty<std::shared_ptr<SharedSizeScope>> SharedSizeStateProperty{"SharedSizeState",
                                                                                           Owner<Grid>};
} // namespace

OSTREL_UI_OBJECT_IMPL(Grid) {
    PropertyRegistry::Register(ColumnProperty, RowProperty, ColumnSpanProperty, RowSpanProperty,
                               IsSharedSizeScopeProperty);
    for (const Property* p :
         std::initializer_list<const Property*>{&ColumnProperty, &RowProperty, &ColumnSpanProperty, &RowSpanProperty})
        AffectsParentMeasure(*p, StaticType());
    // A scope that appears or goes changes which sizes grids below it share.
    IsSharedSizeScopeProperty.AddClassHandler(Visual::StaticType(),
                                              [](UIObject& sender, const UIPropertyChangedEventArgs&) {
                                                  if (!sender.GetValue(IsSharedSizeScopeProperty))
                                                      sender.ClearValue(SharedSizeStateProperty);
                                                  if (auto* layoutable = dynamic_cast<Layoutable*>(&sender))
                                                      layoutable->InvalidateMeasure();
                                                  std::vector<Visual*> pending{static_cast<Visual*>(&sender)};
                                                  while (!pending.empty()) {
                                                      Visual* v = pending.back();
                                                      pending.pop_back();
                                                      if (auto* grid = dynamic_cast<Grid*>(v)) {
                                                          grid->LeaveSharedSizeScope();
                                                          grid->InvalidateMeasure();
                                                      }
                                                      for (auto& child : v->VisualChildren())
                                                          pending.push_back(child.get());
                                                  }
                                              });
}

Grid::Grid() : m_columns(*this), m_rows(*this) {}

Grid::~Grid() = default;

void Grid::OnDefinitionsChanged() {
    LeaveSharedSizeScope();
    InvalidateMeasure();
}

void Grid::OnDetachedFromVisualTree(const VisualTreeAttachmentEventArgs& e) {
    LeaveSharedSizeScope();
    Panel::OnDetachedFromVisualTree(e);
}

void Grid::LeaveSharedSizeScope() {
    if (auto scope = m_sharedScope.lock()) scope->Leave(*this);
    m_sharedScope.reset();
}

std::shared_ptr<SharedSizeScope> Grid::FindSharedSizeScope() const {
    for (const Visual* v = this; v; v = v->VisualParent()) {
        if (!GetIsSharedSizeScope(*v)) continue;
        auto scope = v->GetValue(SharedSizeStateProperty);
        if (!scope) {
            scope = std::make_shared<SharedSizeScope>();
            const_cast<Visual*>(v)->SetValue(SharedSizeStateProperty, scope);
        }
        return scope;
    }
    return nullptr;
}

namespace {

template <class List>
std::vector<GridTrack> MakeTracks(const List& definitions, bool bounded) {
    std::vector<GridTrack> tracks;
    if (definitions.Empty()) {
        GridTrack t;
        t.Length = GridLength::Star();
        t.Max = kUnbounded;
        t.IsStar = bounded;
        tracks.push_back(t);
        return tracks;
    }
    for (const auto& d : definitions) {
        GridTrack t;
        t.Definition = d.get();
        t.Length = d->Length();
        t.Min = std::max(0.0, d->MinLength());
        t.Max = std::max(t.Min, d->MaxLength());
        bool shared = !d->SharedSizeGroup().empty();
        t.IsStar = t.Length.IsStar() && bounded && !shared;
        t.Size = t.Length.IsAbsolute() ? std::clamp(t.Length.Value, t.Min, t.Max) : t.Min;
        tracks.push_back(t);
    }
    return tracks;
}

bool TracksAnyStar(const std::vector<GridTrack>& tracks, int start, int span) {
    for (int i = start; i < start + span; ++i)
        if (tracks[size_t(i)].IsStar) return true;
    return false;
}

bool TracksAnyAuto(const std::vector<GridTrack>& tracks, int start, int span) {
    for (int i = start; i < start + span; ++i) {
        const auto& t = tracks[size_t(i)];
        if (!t.IsStar && !t.Length.IsAbsolute()) return true;
    }
    return false;
}

double TrackSpanSize(const std::vector<GridTrack>& tracks, int start, int span) {
    double sum = 0;
    for (int i = start; i < start + span; ++i) sum += tracks[size_t(i)].Size;
    return sum;
}

// The room a child is measured with along one axis: unbounded while an Auto track in its span has not
// found its size yet, else the size of its span.
double TrackConstraint(const std::vector<GridTrack>& tracks, int start, int span) {
    return TracksAnyAuto(tracks, start, span) ? kUnbounded : TrackSpanSize(tracks, start, span);
}

// Grows the Auto tracks of a span so that the span holds size: a single track takes it whole; a longer span
// shares what is missing equally among its Auto tracks, within their maximums.
void ContributeToTracks(std::vector<GridTrack>& tracks, int start, int span, double size) {
    if (TracksAnyStar(tracks, start, span)) return;
    std::vector<GridTrack*> autos;
    for (int i = start; i < start + span; ++i) {
        auto& t = tracks[size_t(i)];
        if (!t.Length.IsAbsolute()) autos.push_back(&t);
    }
    double missing = size - TrackSpanSize(tracks, start, span);
    while (missing > 1e-9 && !autos.empty()) {
        double share = missing / double(autos.size());
        std::vector<GridTrack*> open;
        for (auto* t : autos) {
            double grown = std::min(t->Max, t->Size + share);
            missing -= grown - t->Size;
            t->Size = grown;
            if (t->Size < t->Max) open.push_back(t);
        }
        autos = std::move(open);
    }
}

double ClampedStarShare(const GridTrack& t, double unit) {
    if (t.Length.Value <= 0) return t.Min;
    return std::clamp(t.Length.Value * unit, t.Min, t.Max);
}

// Splits what the other tracks leave of available among the star tracks by weight, each within its minimum
// and maximum: finds the size per unit of weight at which the clamped shares fill the room exactly.
void ResolveStars(std::vector<GridTrack>& tracks, double available) {
    std::vector<GridTrack*> stars;
    double fixed = 0;
    for (auto& t : tracks) {
        if (t.IsStar)
            stars.push_back(&t);
        else
            fixed += t.Size;
    }
    if (stars.empty()) return;
    double room = std::max(0.0, available - fixed);
    auto total = [&](double unit) {
        double sum = 0;
        for (auto* t : stars) sum += ClampedStarShare(*t, unit);
        return sum;
    };
    std::vector<double> breaks{0};
    for (auto* t : stars) {
        if (t->Length.Value <= 0) continue;
        breaks.push_back(t->Min / t->Length.Value);
        if (std::isfinite(t->Max)) breaks.push_back(t->Max / t->Length.Value);
    }
    std::sort(breaks.begin(), breaks.end());
    double unit = 0;
    if (total(0) < room) {
        // The interval in which the clamped total reaches the room; inside it the free tracks grow linearly.
        double low = breaks.front(), high = kUnbounded;
        for (double b : breaks) {
            if (total(b) >= room) {
                high = b;
                break;
            }
            low = b;
        }
        double probe = std::isfinite(high) ? (low + high) / 2 : low + 1;
        double clampedSum = 0, weight = 0;
        for (auto* t : stars) {
            double w = t->Length.Value;
            if (w > 0 && w * probe > t->Min && w * probe < t->Max)
                weight += w;
            else
                clampedSum += ClampedStarShare(*t, probe);
        }
        unit = weight > 0 ? (room - clampedSum) / weight : low;
    }
    for (auto* t : stars) t->Size = ClampedStarShare(*t, unit);
}

// The size the grid asks for along one axis: every track's size, star tracks at their content.
double DesiredTracksLength(const std::vector<GridTrack>& tracks) {
    double sum = 0;
    for (const auto& t : tracks) sum += t.IsStar ? std::clamp(t.StarContent, t.Min, t.Max) : t.Size;
    return sum;
}

// GridTrack offsets snapped to the pixel grid; sizes are the differences, so that they still add up.
void RoundTracks(std::vector<GridTrack>& tracks, double scale) {
    double at = 0, roundedAt = 0;
    for (auto& t : tracks) {
        at += t.Size;
        double next = LayoutHelper::RoundLayoutValue(at, scale);
        t.Size = next - roundedAt;
        roundedAt = next;
    }
}

} // namespace

std::vector<Grid::Cell> Grid::Cells() const {
    std::vector<Cell> cells;
    int columns = int(m_columnTracks.size()), rows = int(m_rowTracks.size());
    for (const auto& child : Children()) {
        Cell c{child.get(), 0, 1, 0, 1, false, false};
        c.Column = std::clamp(GetColumn(*child), 0, columns - 1);
        c.ColumnSpan = std::clamp(GetColumnSpan(*child), 1, columns - c.Column);
        c.Row = std::clamp(GetRow(*child), 0, rows - 1);
        c.RowSpan = std::clamp(GetRowSpan(*child), 1, rows - c.Row);
        c.StarColumn = TracksAnyStar(m_columnTracks, c.Column, c.ColumnSpan);
        c.StarRow = TracksAnyStar(m_rowTracks, c.Row, c.RowSpan);
        cells.push_back(c);
    }
    return cells;
}

void Grid::ApplySharedSizes(std::vector<GridTrack>& tracks) {
    bool any = std::any_of(tracks.begin(), tracks.end(),
                           [](const GridTrack& t) { return t.Definition && !t.Definition->SharedSizeGroup().empty(); });
    if (!any) return;
    auto scope = FindSharedSizeScope();
    if (scope != m_sharedScope.lock()) {
        LeaveSharedSizeScope();
        m_sharedScope = scope;
    }
    if (!scope) return;
    for (auto& t : tracks) {
        if (!t.Definition) continue;
        std::string group = t.Definition->SharedSizeGroup();
        if (group.empty()) continue;
        t.Size = std::clamp(scope->Report(*this, *t.Definition, group, t.Size), t.Min, t.Max);
    }
}

Size Grid::MeasureOverride(Size availableSize) {
    bool boundedWidth = std::isfinite(availableSize.Width), boundedHeight = std::isfinite(availableSize.Height);
    m_columnTracks = MakeTracks(m_columns, boundedWidth);
    m_rowTracks = MakeTracks(m_rows, boundedHeight);
    auto cells = Cells();
    auto measure = [](const Cell& c, double width, double height) {
        c.Child->Measure(Size(width, height));
        return c.Child->DesiredSize();
    };
    // Children in no star column first: they give the Auto columns their widths.
    std::vector<const Cell*> singleFirst;
    for (const auto& c : cells) singleFirst.push_back(&c);
    std::stable_sort(singleFirst.begin(), singleFirst.end(), [](const Cell* a, const Cell* b) {
        return std::max(a->ColumnSpan, a->RowSpan) < std::max(b->ColumnSpan, b->RowSpan);
    });
    for (const Cell* c : singleFirst) {
        if (c->StarColumn) continue;
        double height = c->StarRow ? kUnbounded : TrackConstraint(m_rowTracks, c->Row, c->RowSpan);
        Size d = measure(*c, TrackConstraint(m_columnTracks, c->Column, c->ColumnSpan), height);
        ContributeToTracks(m_columnTracks, c->Column, c->ColumnSpan, d.Width);
        if (!c->StarRow) ContributeToTracks(m_rowTracks, c->Row, c->RowSpan, d.Height);
    }
    ApplySharedSizes(m_columnTracks);
    ResolveStars(m_columnTracks, availableSize.Width);
    // Then the children of star columns, at the widths the stars got.
    for (const Cell* c : singleFirst) {
        if (!c->StarColumn) continue;
        double height = c->StarRow ? kUnbounded : TrackConstraint(m_rowTracks, c->Row, c->RowSpan);
        Size d = measure(*c, TrackSpanSize(m_columnTracks, c->Column, c->ColumnSpan), height);
        if (c->ColumnSpan == 1) {
            auto& t = m_columnTracks[size_t(c->Column)];
            t.StarContent = std::max(t.StarContent, d.Width);
        }
        if (!c->StarRow) ContributeToTracks(m_rowTracks, c->Row, c->RowSpan, d.Height);
    }
    ApplySharedSizes(m_rowTracks);
    ResolveStars(m_rowTracks, availableSize.Height);
    // Last the children of star rows, in their final cells.
    for (const Cell* c : singleFirst) {
        if (!c->StarRow) continue;
        Size d = measure(*c, TrackSpanSize(m_columnTracks, c->Column, c->ColumnSpan),
                         TrackSpanSize(m_rowTracks, c->Row, c->RowSpan));
        if (c->RowSpan == 1) {
            auto& t = m_rowTracks[size_t(c->Row)];
            t.StarContent = std::max(t.StarContent, d.Height);
        }
        if (c->ColumnSpan == 1 && c->StarColumn) {
            auto& t = m_columnTracks[size_t(c->Column)];
            t.StarContent = std::max(t.StarContent, d.Width);
        }
    }
    return {DesiredTracksLength(m_columnTracks), DesiredTracksLength(m_rowTracks)};
}

Size Grid::ArrangeOverride(Size finalSize) {
    if (m_columnTracks.empty() || m_rowTracks.empty()) return finalSize;
    // Star definitions that sized as Auto in an unbounded measure share the final room again.
    auto restar = [](std::vector<GridTrack>& tracks) {
        for (auto& t : tracks) {
            bool shared = t.Definition && !t.Definition->SharedSizeGroup().empty();
            if (t.Length.IsStar() && !shared) t.IsStar = true;
        }
    };
    restar(m_columnTracks);
    restar(m_rowTracks);
    ResolveStars(m_columnTracks, finalSize.Width);
    ResolveStars(m_rowTracks, finalSize.Height);
    if (UseLayoutRounding()) {
        RoundTracks(m_columnTracks, LayoutScale());
        RoundTracks(m_rowTracks, LayoutScale());
    }
    std::vector<double> x{0}, y{0};
    for (auto& t : m_columnTracks) {
        x.push_back(x.back() + t.Size);
        if (t.Definition) t.Definition->m_actual = t.Size;
    }
    for (auto& t : m_rowTracks) {
        y.push_back(y.back() + t.Size);
        if (t.Definition) t.Definition->m_actual = t.Size;
    }
    for (const auto& c : Cells()) {
        c.Child->Arrange(Rect(x[size_t(c.Column)], y[size_t(c.Row)],
                              x[size_t(c.Column + c.ColumnSpan)] - x[size_t(c.Column)],
                              y[size_t(c.Row + c.RowSpan)] - y[size_t(c.Row)]));
    }
    return finalSize;
}

} // namespace Ostrel::UI
