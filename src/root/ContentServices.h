#pragma once
// The content area's pieces behind the application root's service slots:
// the in-game download centre, the file sync, one ABDepReslover for the
// virtual-file cache and the file sync, and the on-demand asset manager.
// OfferContentServices fills only slots that are still empty, so a test or
// another area may put its own piece in first.

namespace vaskor::root {

struct RootServices;

void OfferContentServices(RootServices& services);

}  // namespace vaskor::root
