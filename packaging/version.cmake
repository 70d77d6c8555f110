# The package's version: the program's version, which its version code names ("V11"
# in app/startup.h, the row the database must hold, gives 11), then the commit the
# sources are at, "+git<commit time, UTC>.<commit>", so that a later commit makes a
# newer package; ".modified" when the sources differ from that commit.
#   sotrava_package_version(<sources>)
# sets SOTRAVA_PACKAGE_VERSION, SOTRAVA_VERSION_CODE ("V11"), SOTRAVA_COMMIT (the whole
# commit, or "unknown" outside a git checkout) and SOTRAVA_PACKAGE_DATE (the commit's
# time as a changelog gives it, RFC 2822).
function(sotrava_package_version source)
  file(STRINGS ${source}/app/startup.h code REGEX "kAppVersionCode = QStringLiteral")
  if(NOT code MATCHES "QStringLiteral\\(\"(V?([0-9][0-9.]*))\"\\)")
    message(FATAL_ERROR "no version code (kAppVersionCode) found in ${source}/app/startup.h")
  endif()
  set(SOTRAVA_VERSION_CODE ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(version ${CMAKE_MATCH_2})
  set(commit unknown)
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  find_program(SOTRAVA_GIT git)
  if(SOTRAVA_GIT)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${SOTRAVA_GIT} -C ${source} log -1
                            --date=format-local:%Y%m%d.%H%M%S "--format=%cd.%h%n%H%n%cD"
                    OUTPUT_VARIABLE log RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND log MATCHES "^([0-9.]+\\.[0-9a-f]+)\n([0-9a-f]+)\n(.+)$")
      set(version "${version}+git${CMAKE_MATCH_1}")
      set(commit ${CMAKE_MATCH_2})
      set(date "${CMAKE_MATCH_3}")
      execute_process(COMMAND ${SOTRAVA_GIT} -C ${source} status --porcelain
                      OUTPUT_VARIABLE changes ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT changes STREQUAL "")
        set(version "${version}.modified")
        set(commit "${commit} with changes not committed")
      endif()
    endif()
  endif()
  set(SOTRAVA_PACKAGE_VERSION ${version} PARENT_SCOPE)
  set(SOTRAVA_COMMIT ${commit} PARENT_SCOPE)
  set(SOTRAVA_PACKAGE_DATE ${date} PARENT_SCOPE)
endfunction()
