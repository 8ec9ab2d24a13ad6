# Usage: cmake -DNM=nm -DLIBRARY=lib.so -DCLASSES=A;B -DPLAIN_CLASSES=C -P exports.cmake
# Fails unless every symbol that the library exports is of namespace kavrel, none is of
# kavrel::internal or of an unnamed namespace, and each class named is exported whole: its members,
# and for those of CLASSES, which have virtual functions, its vtable and typeinfo.

execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${LIBRARY}
                OUTPUT_VARIABLE mangled COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols -C ${LIBRARY}
                OUTPUT_VARIABLE demangled COMMAND_ERROR_IS_FATAL ANY)
set(mangled "\n${mangled}")
set(demangled "\n${demangled}")

# What leads from a mangled name into the namespace that owns it: a member's qualifiers, vtables,
# typeinfo, VTTs, construction vtables, statics of functions and their guard variables, thunks.
set(owner "\n_Z(T[VISTC]|GVZ?|Z|Th[0-9n]+_|Tv[0-9n]+_[0-9n]+_)?N[KRO]*")
string(REGEX REPLACE "${owner}6kavrel[^\n]*" "" foreign "${mangled}")
string(REGEX MATCHALL "${owner}6kavrel8internal[^\n]*" internal "${mangled}")
string(REGEX MATCHALL "\n[^\n]*(kavrel::internal::|\\(anonymous namespace\\))[^\n]*" hidden
       "${demangled}")
string(REGEX REPLACE "[;\n]+" "\n" faults "${foreign}${internal}${hidden}")
string(STRIP "${faults}" faults)
if(NOT faults STREQUAL "")
    message(FATAL_ERROR "${LIBRARY} exports what is not its interface:\n${faults}")
endif()

set(faults "")
foreach(class IN LISTS CLASSES PLAIN_CLASSES)
    if(NOT demangled MATCHES "\nkavrel::${class}::")
        string(APPEND faults "\nthe members of ${class}")
    endif()
endforeach()
foreach(class IN LISTS CLASSES)
    foreach(table IN ITEMS vtable typeinfo)
        if(NOT demangled MATCHES "\n${table} for kavrel::${class}\n")
            string(APPEND faults "\nthe ${table} of ${class}")
        endif()
    endforeach()
endforeach()
if(NOT faults STREQUAL "")
    message(FATAL_ERROR "${LIBRARY} doesn't export:${faults}")
endif()
