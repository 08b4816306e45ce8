#pragma once
// A shared library opened the first time the program needs it instead of when it starts. The
// network and the old-table reader bring dozens of libraries with them (TLS, Kerberos, LDAP,
// GLib...) that most runs never use; each one loaded at start delays the main window.

#include <dlfcn.h>

#include <QString>

namespace kt {

class OnDemandLibrary {
public:
    // soname: the library's run-time name ("libcurl.so.4"). The library stays loaded for the
    // rest of the process.
    explicit OnDemandLibrary(const char* soname) : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle)
            m_error = QString::fromLocal8Bit(dlerror());
    }

    bool loaded() const { return m_handle != nullptr; }
    // Why the library or a function could not be found.
    QString error() const { return m_error; }

    // Points function at the library's function of that name; false when there is none.
    template <typename Function>
    bool bind(Function*& function, const char* name)
    {
        function = m_handle ? reinterpret_cast<Function*>(dlsym(m_handle, name)) : nullptr;
        if (!function && m_handle)
            m_error = QString::fromLocal8Bit(dlerror());
        return function != nullptr;
    }

private:
    void* m_handle;
    QString m_error;
};

// Opens the library and fills a table of its functions (see KT_FUNCTION_POINTER below, and a
// QString error); bindAll(library, table) binds every member. When a function is missing,
// every pointer stays null and error says why, after label.
template <typename Table, typename BindAll>
Table loadFunctionTable(const char* soname, const QString& label, BindAll bindAll)
{
    Table table;
    OnDemandLibrary library(soname);
    if (!bindAll(library, table)) {
        table = Table{};
        table.error = label + QStringLiteral(": ") + library.error();
    }
    return table;
}

}  // namespace kt

// A table of a library's functions, one pointer per function, each member named as the
// function it points at. LIST is a macro applying its argument to every name:
//   #define MY_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct MyLibrary { MY_FUNCTIONS(KT_FUNCTION_POINTER) QString error; };
#define KT_FUNCTION_POINTER(name) decltype(::name)* name = nullptr;
// Inside a function with an OnDemandLibrary `library` and a table `table`:
//   return MY_FUNCTIONS(KT_BIND_FUNCTION) true;
#define KT_BIND_FUNCTION(name) library.bind(table.name, #name)&&
