// Test tool of the Windows packaging tests: reads back, through the Windows API, what the
// shell and the loader read from the shipped files. Prints UTF-8, one "name=value" a line.
//   package_probe version PROGRAM.exe   the fixed and the string version fields
//   package_probe manifest PROGRAM.exe  the manifest resource, as stored
//   package_probe shortcut LINK.lnk     the shell link's target and working directory
//   package_probe products              one line per "Programs and Features" entry: key,
//                                       name, version, publisher and icon, tab-separated
//   package_probe product {CODE}        what Windows Installer knows of an installed product
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <msi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Bytes go straight to the standard output handle through WriteFile, so UTF-8 text and "\n" reach
// the reader without conversion or translation by the C runtime.
void write(const std::string& bytes)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

// With -1 as the length, the count includes the terminating null, so 0 (failure) and 1 (empty
// text) both yield an empty string; the last step drops the null.
std::string utf8(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

void field(const char* name, const std::string& value) { write(std::string(name) + "=" + value + "\n"); }

std::string dotted(DWORD high, DWORD low)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", HIWORD(high) + 0UL, LOWORD(high) + 0UL,
                  HIWORD(low) + 0UL, LOWORD(low) + 0UL);
    return text;
}

// Returns 1 when there is no version resource or no translation table. The fixed fields are
// printed only when the root block is at least a whole VS_FIXEDFILEINFO, so they can be printed
// even when the call later returns 1.
int version(const wchar_t* file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0) {
        std::fprintf(stderr, "no version resource (error %lu)\n", GetLastError());
        return 1;
    }
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(file, 0, size, data.data()))
        return 1;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        char type[32];
        std::snprintf(type, sizeof type, "%lu", fixed->dwFileType + 0UL);
        field("FixedFileVersion", dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        field("FixedProductVersion", dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
        field("FixedFileType", type);
    }
    // The string table of the first language the resource declares, as Explorer shows it.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length)
        || length < 2 * sizeof(WORD))
        return 1;
    const auto* translation = static_cast<const WORD*>(value);
    {
        wchar_t block[32];
        // The language and the code page, each as four hex digits, form the name of the string
        // block, e.g. 0x0409 and 0x04b0 give "040904b0".
        std::swprintf(block, 32, L"%04x%04x", translation[0], translation[1]);
        field("Translation", utf8(block));
        for (const wchar_t* name : {L"FileDescription", L"ProductName", L"FileVersion",
                                    L"ProductVersion", L"OriginalFilename", L"CompanyName"}) {
            const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
            // A string that is missing or empty is left out, not printed as an empty field.
            if (VerQueryValueW(data.data(), path.c_str(), &value, &length) && length > 0)
                field(utf8(name).c_str(), utf8(static_cast<const wchar_t*>(value)));
        }
    }
    return 0;
}

int manifest(const wchar_t* file)
{
    // Loading as a data file maps the resources without running the module's code.
    const HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return 1;
    // Resource type 24 is RT_MANIFEST, and ID 1 is the manifest the loader reads for an
    // executable.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!resource) {
        std::fprintf(stderr, "no manifest resource\n");
        return 1;
    }
    const HGLOBAL loaded = LoadResource(module, resource);
    // The resource is not null-terminated, so exactly SizeofResource bytes are written, as stored.
    write(std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource)));
    return 0;
}

int shortcut(const wchar_t* file)
{
    // The shell link object is a COM object, so COM must be started on this thread before it is
    // created and stopped after both interfaces are released.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    int result = 1;
    // The three calls run in order and stop at the first failure; the result then stays 1, and
    // only the interfaces already obtained are released below.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))
        && SUCCEEDED(persist->Load(file, STGM_READ))) {
        wchar_t text[MAX_PATH * 2] = {};
        // SLGP_RAWPATH gives the target as stored, with environment variables left unexpanded.
        link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
        field("Target", utf8(text));
        // The buffer is cleared before each getter, so a getter that fails prints an empty field
        // and not the previous value.
        text[0] = 0;
        link->GetWorkingDirectory(text, MAX_PATH * 2);
        field("WorkingDirectory", utf8(text));
        text[0] = 0;
        link->GetArguments(text, MAX_PATH * 2);
        field("Arguments", utf8(text));
        result = 0;
    }
    if (persist)
        persist->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return result;
}

std::wstring registryText(HKEY key, const wchar_t* name)
{
    wchar_t text[1024] = {};
    // One wide character is kept back and the buffer starts zeroed, so the text stays
    // null-terminated even if the stored value is not; a value of any other type reads as empty.
    DWORD size = sizeof text - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    return text;
}

int products()
{
    HKEY uninstall = nullptr;
    // KEY_WOW64_64KEY reads the 64-bit view of the registry, even when this tool runs as a 32-bit
    // process.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                      KEY_READ | KEY_WOW64_64KEY, &uninstall) != ERROR_SUCCESS)
        return 1;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // The length is reset on each pass because RegEnumKeyExW overwrites it with the length of
        // the name it returned.
        DWORD length = 256;
        // The loop ends at the first error, normally when there are no more subkeys; a subkey that
        // cannot be opened is skipped.
        if (RegEnumKeyExW(uninstall, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY entry = nullptr;
        if (RegOpenKeyExW(uninstall, name, 0, KEY_READ | KEY_WOW64_64KEY, &entry) != ERROR_SUCCESS)
            continue;
        std::string line = utf8(name);
        for (const wchar_t* value : {L"DisplayName", L"DisplayVersion", L"Publisher", L"DisplayIcon"})
            line += "\t" + utf8(registryText(entry, value).c_str());
        write(line + "\n");
        RegCloseKey(entry);
    }
    RegCloseKey(uninstall);
    return 0;
}

int product(const wchar_t* code)
{
    for (const wchar_t* property : {INSTALLPROPERTY_PRODUCTNAME, INSTALLPROPERTY_VERSIONSTRING,
                                    INSTALLPROPERTY_PUBLISHER, INSTALLPROPERTY_PRODUCTICON}) {
        wchar_t text[1024] = {};
        DWORD length = 1024;
        // A property Windows Installer cannot give is printed as an empty value, so all four names
        // always appear.
        if (MsiGetProductInfoW(code, property, text, &length) != ERROR_SUCCESS)
            text[0] = 0;
        field(utf8(property).c_str(), utf8(text));
    }
    // Installed for the machine or for the user alone.
    for (const auto& [context, name] : {std::pair{MSIINSTALLCONTEXT_MACHINE, "machine"},
                                        std::pair{MSIINSTALLCONTEXT_USERUNMANAGED, "user"}}) {
        wchar_t text[64] = {};
        DWORD length = 64;
        // A "Context" line appears for each context where the product's version can be read, so
        // there may be none, one or two such lines.
        if (MsiGetProductInfoExW(code, nullptr, context, INSTALLPROPERTY_VERSIONSTRING, text, &length)
            == ERROR_SUCCESS)
            field("Context", name);
    }
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 when the probe fails, 2 for arguments that match no command.
int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"version")
        return version(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"manifest")
        return manifest(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"shortcut")
        return shortcut(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"product")
        return product(argv[2]);
    if (argc == 2 && std::wstring(argv[1]) == L"products")
        return products();
    std::fprintf(stderr, "usage: package_probe version|manifest|shortcut FILE, or products\n");
    return 2;
}
