// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop shortcuts on Windows: a shell link saved through IPersistFile.
#include "DesktopShortcutPlatform.h"

#include <QDir>

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <stdexcept>

namespace orvel::app::platform {

const char *shortcutExtension()
{
    return ".lnk";
}

void writeShortcut(const QString &path, const QString &name, const QString &target, const QString &workingDir)
{
    // COM is set up for this call only; CoUninitialize below runs only when this call succeeded
    // (S_FALSE, thread already initialised, counts as success), so the caller's own COM state
    // stays balanced.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void **>(&link));
    // Each step runs only if the previous one succeeded; hr carries the first failure to the throw
    // at the end, which comes after both interfaces are released and COM is uninitialised.
    if (SUCCEEDED(hr)) {
        link->SetPath(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(target).utf16()));
        link->SetArguments(L"");
        link->SetWorkingDirectory(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(workingDir).utf16()));
        link->SetDescription(reinterpret_cast<LPCWSTR>(name.utf16()));
        IPersistFile *file = nullptr;
        hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file));
        if (SUCCEEDED(hr)) {
            // Paths are given native backslashes; TRUE makes the saved file the link's current
            // file.
            hr = file->Save(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), TRUE);
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    if (FAILED(hr))
        throw std::runtime_error("não foi possível criar o atalho na área de trabalho");
}

} // namespace orvel::app::platform
