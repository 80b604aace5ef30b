#pragma once

namespace adnetwork {

// What an ad load asks the network for. The game asks for nothing in particular: no
// targeting, no test devices, no extras.
class AdRequest {
  public:
    class Builder {
      public:
        AdRequest Build() const { return AdRequest(); }
    };
};

}  // namespace adnetwork
