# Sanitizer builds, each in a build folder of its own:
#   -DOSTREL_SANITIZE=address  AddressSanitizer (with leak checks) and UndefinedBehaviorSanitizer, including
#                              float-to-integer conversions that overflow;
#   -DOSTREL_SANITIZE=thread   ThreadSanitizer.
# Every finding ends the test executable with a failure. Benchmarks are not built.
# Configure such a folder once; the option is not meant to change in an existing one.
set(OSTREL_SANITIZE "" CACHE STRING "Sanitizers to build with: address (with undefined behaviour) or thread")
set_property(CACHE OSTREL_SANITIZE PROPERTY STRINGS "" address thread)

# The areas whose tests run under ThreadSanitizer: tasks, executors, the dispatcher, events and the
# threading services of the application host. The other areas are single-threaded by design.
set(OSTREL_TSAN_AREAS platform mvvm app)

set(OSTREL_SANITIZER_ENV "")
if(OSTREL_SANITIZE STREQUAL "address")
  set(flags -fsanitize=address,undefined -fsanitize=float-cast-overflow -fno-sanitize-recover=all
            -fno-omit-frame-pointer)
  set(suppressions ${PROJECT_SOURCE_DIR}/cmake/sanitizers)
  set(OSTREL_SANITIZER_ENV
      "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
      "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
elseif(OSTREL_SANITIZE STREQUAL "thread")
  set(flags -fsanitize=thread -fno-omit-frame-pointer)
  set(suppressions ${PROJECT_SOURCE_DIR}/cmake/sanitizers)
  set(OSTREL_SANITIZER_ENV
      "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${suppressions}/tsan.supp")
elseif(NOT OSTREL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "OSTREL_SANITIZE is \"${OSTREL_SANITIZE}\"; use address or thread")
endif()

if(OSTREL_SANITIZE)
  # -O1 and line tables only: a third less compile time than -O2 -g, with readable reports.
  add_compile_options(${flags} -O1 -g1)
  add_link_options(${flags})
  set(OSTREL_BUILD_BENCH OFF)
endif()
