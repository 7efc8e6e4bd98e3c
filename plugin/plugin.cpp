#include "plugin.h"

Plugin::Plugin(HINSTANCE hinstance) : PluginBase(hinstance, L"yolm.dll") {}

Plugin::~Plugin() = default;

int Plugin::get_api_version_minor() { return 41; }

void Plugin::get_plugin_info(viewer::PluginInfo* info) {
  info->name = L"OKV";
  info->company = L"Kelgarth Pty Ltd";
  info->web_address = L"https://www.kelgarth.example";
  info->email = L"support@kelgarth.example";
  info->description = L"Kelgarth \u2013 Ostiva software";
  info->data_dir = data_dir.c_str();
}
