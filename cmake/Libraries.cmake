# Third-party libraries that several areas use, each declared once as a target.

# RapidJSON (JSON parsing) is header-only and its package defines no target.
find_package(RapidJSON CONFIG REQUIRED)
add_library(ostrel_rapidjson INTERFACE)
target_include_directories(ostrel_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
add_library(RapidJSON::RapidJSON ALIAS ostrel_rapidjson)
