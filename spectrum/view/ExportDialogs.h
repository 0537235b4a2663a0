#pragma once

#include "CaptureExport.h"

class QWidget;

// The export's questions as the platform's save dialog and message boxes.
capture_export::Prompts standardExportPrompts(QWidget* parent);
