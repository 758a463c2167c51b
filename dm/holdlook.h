// HolderLookup: how a block on an image holder finds the rest of its codeplug.
#pragma once
// How a block on an image holder finds the rest of its codeplug for a
// cross-check: the personality installs one lookup per kind of context,
// turning a holder into that context. A holder the lookup does not know (an
// editing window's private copy) and the start state (no lookup) give none.

#include <functional>
#include <utility>

namespace kvt {

class C_CODEPLUG_IMAGE;

template <typename Context>
class HolderLookup {
public:
  using Function = std::function<Context*(C_CODEPLUG_IMAGE& holder)>;

  // Installs the lookup and returns the one it replaces.
  static Function Set(Function lookup) { return std::exchange(Installed(), std::move(lookup)); }
  // The context of a holder; nullptr for a null holder or without a lookup.
  static Context* Of(C_CODEPLUG_IMAGE* holder) {
    const Function& lookup = Installed();
    return holder && lookup ? lookup(*holder) : nullptr;
  }

private:
  static Function& Installed() {
    static Function lookup;
    return lookup;
  }
};

}  // namespace kvt
