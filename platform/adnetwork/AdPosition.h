#pragma once

namespace adnetwork {

// Where a banner sits: centred along the top or the bottom edge of the screen.
enum class AdPosition { Top, Bottom };

}  // namespace adnetwork
