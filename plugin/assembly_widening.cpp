#include "plugin.h"

// TODO(assemblies): to be written.
void Plugin::on_selection_change() {}
void Plugin::on_hover() {}
