// Figures as data: what every shape shares.
#include "figures/figure.h"

namespace pile::figures {

// Each alternative of the variant has a `tag` member, so one generic visitor serves all four. The
// returned reference is into `shape` and lives as long as it does.
const Tag& tagOf(const Shape& shape) {
    return std::visit([](const auto& s) -> const Tag& { return s.tag; }, shape);
}

// The switch names each enumerator and has no default, so a new Part left out here can be caught
// by the compiler's switch warnings.
const char* partName(Part part) {
    switch (part) {
        case Part::Soil:
            return "soil";
        case Part::LayerNumber:
            return "layer-number";
        case Part::LayerBottom:
            return "layer-bottom";
        case Part::Elevation:
            return "elevation";
        case Part::Leader:
            return "leader";
        case Part::Rock:
            return "rock";
        case Part::RockName:
            return "rock-name";
        case Part::Outline:
            return "outline";
        case Part::Ground:
            return "ground";
        case Part::Pile:
            return "pile";
        case Part::PileTop:
            return "pile-top";
        case Part::Socket:
            return "socket";
        case Part::Width:
            return "width";
        case Part::DiagramAxis:
            return "diagram-axis";
        case Part::DiagramScale:
            return "diagram-scale";
        case Part::DiagramTitle:
            return "diagram-title";
        case Part::Diagram:
            return "diagram";
        case Part::ShapeName:
            return "shape-name";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it gets an empty
    // name.
    return "";
}

}  // namespace pile::figures
