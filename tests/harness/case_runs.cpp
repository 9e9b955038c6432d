// Running the shared cases.
#include "harness/case_runs.h"

#include <cstdio>

#include "harness/dialogue.h"

namespace harness {

const char* transport_name(Transport transport) {
  return transport == Transport::pipes ? "pipe" : "file";
}

std::vector<PlainRun> plain_runs() {
  std::vector<PlainRun> runs;
  for (const Transport transport : {Transport::pipes, Transport::files}) {
    const std::vector<cases::PlainCase>& table = cases::plain_cases(cases::Build::host);
    for (std::size_t k = 0; k < table.size(); ++k) {
      const cases::PlainCase& c = table[k];
      if (transport == Transport::files && c.handles != cases::Handles::ordinary) continue;
      runs.push_back({k, transport, std::string(transport_name(transport)) + "_" + c.name});
    }
  }
  return runs;
}

RunResult run_plain_case(const cases::PlainCase& c, const std::string& program,
                         Transport transport) {
  RunOptions options;
  options.program = program;
  options.arguments = c.arguments;
  switch (c.handles) {
    case cases::Handles::ordinary:
      break;
    case cases::Handles::full_output_device:
      options.stdout_path = "/dev/full";
      break;
    case cases::Handles::closed_output_pipe:
      options.close_stdout_reader = true;
      break;
    case cases::Handles::closed_input:
      options.close_stdin = true;
      break;
    case cases::Handles::endless_input:
      options.stdin_command = "yes 1";
      break;
    case cases::Handles::directory_input:
      // Appended, not assigned: GCC 12 at -O3 takes the assignment of a one-character text for
      // an overlapping copy and warns.
      options.stdin_path.append("/");
      break;
  }
  if (transport == Transport::pipes || c.handles != cases::Handles::ordinary) {
    options.input = c.input;
    return run_program(options);
  }
  const TemporaryFile in(c.input);
  const TemporaryFile out;
  options.stdin_path = in.path();
  options.stdout_path = out.path();
  RunResult result = run_program(options);
  result.output = out.contents();
  return result;
}

std::string escaped(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

bool wine_failed(const RunResult& result) {
  return !result.errors.empty();
}

std::string wine_run_report(const RunResult& result) {
  std::string ending;
  if (result.timed_out) {
    ending = "no end within the time limit";
  } else if (result.signal != 0) {
    ending = "ended by signal " + std::to_string(result.signal);
  } else {
    ending = "exit " + std::to_string(result.exit_code);
  }
  ending += " after " + std::to_string(static_cast<long>(result.wall_seconds * 1000)) + " ms";
  if (wine_failed(result)) {
    return "wine could not run the program (" + ending + "); wine said: " + result.errors;
  }
  return "the program's result: " + ending + ", nothing on standard error";
}

namespace {

bool ends_with_lone_escape(const std::vector<cases::Key>& group) {
  return !group.empty() && group.back().terminal == "\x1b";
}

}  // namespace

ConsoleEnd run_console_case(const cases::ConsoleCase& c, SessionOptions options,
                            const ConsoleTiming& timing) {
  options.rows = c.rows;
  options.columns = c.columns;
  PtySession session(options);
  ConsoleEnd end;
  // The prompt's first word: a narrow terminal wraps the rest.
  end.prompt_seen = session.wait_for_text(std::string(dialogue::prompt).substr(0, 7), timing.start);
  if (end.prompt_seen) {
    session.settle(timing.quiet);
    for (const std::vector<cases::Key>& group : c.groups) {
      session.type(cases::terminal_bytes(group));
      session.settle(ends_with_lone_escape(group) ? timing.quiet_after_escape : timing.quiet);
    }
    if (c.break_after_keys) session.type("\x03");
    end.status = session.wait_exit(timing.step);
    session.settle(timing.quiet);
  }
  end.screen = session.screen().all_rows();
  end.scrollback = session.scrollback();
  end.cursor = session.cursor();
  end.modes_given_back = session.modes_equal_start();
  return end;
}

std::string console_differences(const cases::ConsoleCase& c, const std::vector<std::string>& rows,
                                ScreenCursor cursor, int exit_code) {
  std::string found = rows_differences(rows, c.screen);
  if (cursor != ScreenCursor{c.cursor_row, c.cursor_column}) {
    found += "cursor " + std::to_string(cursor.row) + "," + std::to_string(cursor.column) +
             ", expected " + std::to_string(c.cursor_row) + "," + std::to_string(c.cursor_column) +
             "\n";
  }
  if (exit_code != c.exit_code) {
    found += "exit code " + std::to_string(exit_code) + ", expected " +
             std::to_string(c.exit_code) + "\n";
  }
  return found;
}

}  // namespace harness
