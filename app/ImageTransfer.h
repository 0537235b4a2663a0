#pragma once

// How the window's pictures reach an X server; called before the application starts.
// Through shared memory, painting again a place shown at the last repaint first waits for a
// round trip to the server: the clock alone then wakes the program three times a second
// instead of once, most of what it costs at rest. Sent over the connection, the pictures, all
// small, make a frame at the line's rate cost about a tenth more. Elsewhere (Windows, Wayland)
// nothing changes.
void sendImagesOverTheConnection();
