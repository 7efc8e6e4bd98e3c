#pragma once
// Opens an IFC file into the host state: the model's objects under the
// whole-model id in the reader's tree order, with their identity texts,
// property values, bounding boxes and bodies. The previous model, its selection and
// the plug-in's user data go. The model-load callback is the caller's.

#include <string>

namespace host {

// False with `error` set when the file cannot be read (or this build has no
// IFC reader); the state then holds no model.
bool load_ifc_model(const std::wstring& path, std::string& error);

}  // namespace host
