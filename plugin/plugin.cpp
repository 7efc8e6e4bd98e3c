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

// TODO(ribbon): to be written.
void Plugin::on_plugin_load(void* handle, bool flag, HWND main) { PluginBase::on_plugin_load(handle, flag, main); }
void Plugin::on_plugin_unload() {}
void Plugin::on_gui_colors_change() {}
void Plugin::on_button_click(int) {}
void Plugin::on_model_load() { PluginBase::on_model_load(); }
std::wstring Plugin::get_ifc_file() { return {}; }
std::wstring Plugin::get_display_file_name(const std::wstring& file_name) { return file_name; }
