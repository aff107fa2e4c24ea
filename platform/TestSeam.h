// A point between two steps of a file operation where a test can act (swap a link, kill the
// process), so that what happens there is tested deterministically. Builds with tests
// (TAVELO_TEST_SEAMS) call the hook a test installed; other builds compile the points away.
#pragma once

namespace platform {

using SeamHook = void (*)(const char* step);

#ifdef TAVELO_TEST_SEAMS
// Installs the hook called at each point (nullptr: none); returns the one it replaces.
SeamHook setSeamHook(SeamHook hook);
void seam(const char* step);
#else
inline void seam(const char*) {}
#endif

} // namespace platform
