/*
 * Answers the host's calls on the plug-in object. Loading builds a ribbon group from the button
 * table, stores each created id in its member and replaces the colour dialog's texts; clicks are
 * then told apart by those ids. The two category windows are made on first use and only one is
 * shown at a time. Any other click id goes to set_group with the visible window's categories, and
 * unload deletes both windows and clears their globals.
 */
#include "plugin.h"

#include "../plugin_base/viewer_api.h"
#include "colour_dialog/dialog_texts.h"
#include "colour_dialog/initialization.h"
#include "forms/screen_cursor.h"
#include "gui_uda.h"
#include "texts.h"

namespace {

// The ribbon's four buttons, in the order they are created.
struct RibbonButton {
  // The Plugin member that receives the created button's id.
  int Plugin::*member;
  const char* caption_key;
  const char* hint_key;
  const wchar_t* image;
  const wchar_t* small_image;
};

// Each entry yields one of the ids that on_button_click compares; a new button needs an entry here
// and a member in Plugin.
constexpr RibbonButton ribbon_buttons[] = {
    {&Plugin::btn_uda4_id, "btn_uda4", "btn_uda4.hint", L"batch.png", L"batch_small.png"},
    {&Plugin::btn_uda3_id, "btn_uda3", "btn_uda3.hint", L"runtime.png", L"runtime_small.png"},
    {&Plugin::btn_reset_id, "btn_reset", "btn_reset.hint", L"reset.png", L"reset_small.png"},
    {&Plugin::btn_export_id, "btn_export", "btn_export.hint", L"export.png", L"export_small.png"},
};

// The colour dialog's texts the plug-in replaces, in the order they are set.
struct DialogText {
  colour_dialog::text_id id;
  const char* key;
};

constexpr DialogText dialog_texts[] = {
    {colour_dialog::text_id::cancel, "ColorDialogCancel"},
    {colour_dialog::text_id::define_custom_colour, "ColorDialogDefineCustomColor"},
    {colour_dialog::text_id::add_to_custom_colours, "ColorDialogAddToCustomColors"},
    {colour_dialog::text_id::basic_colours, "ColorDialogBasicColors"},
    {colour_dialog::text_id::custom_colours, "ColorDialogCustomColors"},
    {colour_dialog::text_id::caption, "ColorDialogCaption"},
};

// False for a window not yet created, so callers need no null check of their own.
bool is_visible(const Tfrm_uda* window) { return window && window->visible(); }

}  // namespace

Plugin::Plugin(HINSTANCE hinstance) : PluginBase(hinstance, L"yolm.dll") {}

Plugin::~Plugin() = default;

int Plugin::get_api_version_minor() { return 41; }

void Plugin::get_plugin_info(viewer::PluginInfo* info) {
  info->name = L"OKV";
  info->company = L"Kelgarth Pty Ltd";
  info->web_address = L"https://www.kelgarth.example";
  info->email = L"support@kelgarth.example";
  info->description = L"Kelgarth \u2013 Ostiva software";
  // Points into the member string, so it stays valid only while the plug-in object lives and
  // data_dir is unchanged.
  info->data_dir = data_dir.c_str();
}

void Plugin::on_plugin_load(void* handle, bool flag, HWND main) {
  PluginBase::on_plugin_load(handle, flag, main);

  const std::wstring group_caption = text_of(handle, "ribbon_group");
  ribbon_group_id = create_group(handle, 0, group_caption.c_str());

  for (const RibbonButton& b : ribbon_buttons) {
    const int id = create_button(handle, ribbon_group_id, button_callback);
    // Stores the id through the member pointer; on_button_click later tells the buttons apart by
    // these fields.
    this->*b.member = id;
    // The host keeps a text valid across the next lookup: the caption first,
    // then the hint, both still valid when they are handed over.
    const wchar_t* caption = text_ptr(handle, b.caption_key);
    const wchar_t* hint = text_ptr(handle, b.hint_key);
    set_button_text(handle, id, caption, hint);
    set_button_image(handle, id, get_file(b.image).c_str());
    set_button_small_image(handle, id, get_file(b.small_image).c_str());
  }

  batching_caption = text_of(handle, "txt_change_batching");
  real_time_caption = text_of(handle, "txt_change_real_time");

  context_button_id = create_sub_button(handle, -1, button_callback != nullptr);

  colour_dialog::initialize();
  for (const DialogText& t : dialog_texts) colour_dialog::set_text(t.id, text_of(handle, t.key));
}

void Plugin::on_plugin_unload() {
  // The globals are cleared as the windows go, so that nothing that comes
  // after the unload can reach a deleted window.
  delete frm_uda4;
  frm_uda4 = nullptr;
  delete frm_uda3;
  frm_uda3 = nullptr;
  frm_uda = nullptr;
  colour_dialog::finalize();
}

void Plugin::on_gui_colors_change() {
  if (frm_uda4) frm_uda4->update_gui_colors();
  if (frm_uda3) frm_uda3->update_gui_colors();
}

void Plugin::on_button_click(int id) {
  // Showing one window hides the other, so at most one of the two is visible when a context-menu
  // item arrives.
  if (id == btn_uda4_id) {
    // Created on the first click and kept until on_plugin_unload deletes it.
    if (!frm_uda4) frm_uda4 = new Tfrm_uda(this, false);
    if (is_visible(frm_uda3)) frm_uda3->hide();
    frm_uda4->show();
  } else if (id == btn_uda3_id) {
    if (!frm_uda3) frm_uda3 = new Tfrm_uda(this, true);
    if (is_visible(frm_uda4)) frm_uda4->hide();
    frm_uda3->show();
  } else if (id == btn_reset_id) {
    if (is_visible(frm_uda3)) frm_uda3->hide();
    if (is_visible(frm_uda4)) frm_uda4->hide();
    // Both windows are hidden first, then the colours of all_objects_id are reset and the view
    // invalidated.
    set_object_default_color(viewer_handle, all_objects_id, true);
    invalidate(viewer_handle);
  } else if (id == btn_export_id) {
    export_command();
  } else {
    // Any other id is taken as a context-menu item; without a visible window there is no category
    // list to assign from, and the click is ignored.
    Tfrm_uda* target = visible_window();
    if (!target) return;
    // A local object, held until the assignment and recolouring below have finished.
    forms::cursor_wait hourglass;
    set_group(target->groups, id);
    target->apply_colors();
  }
}

void Plugin::on_model_load() {
  PluginBase::on_model_load();
  if (frm_uda4) frm_uda4->on_model_load();
  if (frm_uda3) frm_uda3->on_model_load();
}

std::wstring Plugin::get_ifc_file() {
  // The null check matters because a std::wstring cannot be built from a null pointer; no model
  // thus gives an empty string.
  const wchar_t* path = get_loaded_ifc_path(viewer_handle);
  return path ? std::wstring(path) : std::wstring();
}
