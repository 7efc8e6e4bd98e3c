#pragma once
// Plugin: the plug-in object. It reports the plug-in's version and
// description to the host; its ribbon, windows and commands build on this.

#include "../plugin_base/plugin_base.h"

class Plugin : public PluginBase {
 public:
  explicit Plugin(HINSTANCE hinstance);
  ~Plugin() override;

  int get_api_version_minor() override;
  void get_plugin_info(viewer::PluginInfo* info) override;
};

// The one plug-in object, created and deleted by the library's attach handler.
extern Plugin* plugin;
