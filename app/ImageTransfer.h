#pragma once

// How the window's pictures reach an X server; called before the application starts.
// Through shared memory, painting again a place shown at the last repaint first waits for a
// round trip to the server: the clock alone then wakes the program three times a second
// instead of once, which is most of what it costs at rest. Its pictures are small, and sent
// over the connection they cost no more to paint. Elsewhere (Windows, Wayland) nothing changes.
void sendImagesOverTheConnection();
