// Runs build/symcheck as a child process with its standard handles set up by the test, and
// collects what it wrote and how it ended.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  std::string output;  // everything the program wrote on its standard output
  int exit_code = -1;  // -1 when it ended by a signal
  int signal = 0;
  bool timed_out = false;
};

struct RunOptions {
  std::vector<std::string> arguments;  // after the program's name
  std::string program = SYMCHECK_BINARY;  // the program to run, without arguments
  std::string input;                 // written to a pipe on standard input, then closed
  bool keep_input_open = false;      // leave the input pipe open after the bytes (reads block)
  bool close_stdin = false;          // start the program with descriptor 0 closed
  std::string stdin_path;            // standard input from this file instead of a pipe
  std::string stdin_command;         // a shell command whose output feeds standard input
  std::string stdout_path;           // standard output to this file instead of a pipe
  bool close_stdout_reader = false;  // the reading end of the output pipe is closed at once
  // Called once the output holds this text; used to send signals at a known point.
  std::string wait_for;
  std::function<void(int pid)> on_seen;
  std::chrono::milliseconds timeout{10000};
};

RunResult run_program(const RunOptions& options);

}  // namespace e2e
