#pragma once
// The interface's layout pass: brings every layout-driven rect under the active root canvases up to date.
// Size fitters first, deepest first (so a list's rows have their sizes before the list is fitted to
// them), then layout groups, outermost first (so a group places its children in its settled rect), then
// scroll views clamp their content and set their scroll bars. Run by the draw list and by hit testing,
// so nothing has to remember to call it; it only writes values that change.
#include <vector>

namespace grim {

class Canvas;
class Scene;

void layoutInterface(const Scene& scene);
// The same for trees already gathered (rootCanvasesInDrawOrder).
void layoutInterface(const std::vector<Canvas*>& rootCanvases);

} // namespace grim
