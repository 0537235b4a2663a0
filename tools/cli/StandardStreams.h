#pragma once

// Whether people watch the error stream: a progress line is only drawn for them.
bool standardErrorIsTerminal();
