#pragma once

namespace colour_dialog {

// Starts what the dialog needs for as long as its user is loaded: GDI+ (which
// the user may draw with too) and the common controls. Calls nest; the last
// finalize stops them and puts the replaceable texts back to the dialog's own.
// Never call them from DllMain.
void initialize();
void finalize();

}  // namespace colour_dialog
