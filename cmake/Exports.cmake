# What a shared library of Kavrel exports: everything of namespace kavrel that a host reaches through
# the installed headers, with its vtables, typeinfo, thunks, guard variables and the statics of its
# inline functions, and nothing else. Not kavrel::internal, and no instance of the standard library
# or of Qt: a runtime that the loader brings in along with the library binds its own references to
# such copies, and then the library can't be unloaded. Unnamed namespaces have internal linkage and
# stay inside anyway.
#
# The linker script matches mangled names. As a glob can't exclude, and a local pattern doesn't
# override a global one, each prefix that leads into namespace kavrel is followed by every name but
# the 8 letters "internal": a length other than 8, or 8 letters that part from "internal" somewhere.
set(kavrel_export_prefixes
    _ZN _ZNK _ZNR _ZNO _ZNKR _ZNKO  # functions and data, members with their qualifiers
    _ZTVN _ZTIN _ZTSN _ZTTN _ZTCN  # vtables, typeinfo and its name, VTTs, construction vtables
    _ZZN _ZZNK _ZGVN _ZGVZN _ZGVZNK  # statics of functions, their guard variables
    _ZTh*_N _ZTh*_NK _ZTv*_N _ZTv*_NK)  # thunks
set(kavrel_export_map ${PROJECT_BINARY_DIR}/kavrel.map)

set(patterns "")
set(hidden 8internal)
string(LENGTH ${hidden} length)
math(EXPR last "${length} - 1")
foreach(prefix IN LISTS kavrel_export_prefixes)
    foreach(same RANGE ${last})
        string(SUBSTRING ${hidden} 0 ${same} head)
        string(SUBSTRING ${hidden} ${same} 1 differing)
        string(APPEND patterns "    ${prefix}6kavrel${head}[!${differing}]*;\n")
    endforeach()
endforeach()
file(CONFIGURE OUTPUT ${kavrel_export_map} @ONLY
     CONTENT "# Made by cmake/Exports.cmake.\n{\n  global:\n@patterns@  local:\n    *;\n};\n")

# Exports from the target only what the map names.
function(kavrel_export_interface target)
    target_link_options(${target} PRIVATE LINKER:--version-script=${kavrel_export_map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${kavrel_export_map})
endfunction()
