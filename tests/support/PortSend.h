#pragma once
// Sending a frame through the program's serial port.

#include "logger/SerialPort.h"
#include "logger/core/LoggerFrame.h"

namespace testsupport {

// Writes the frame's bytes and their count to the port (CSerialPort::SendBytes):
// false when the port is not open or the frame overfills its write buffer.
inline bool send(CSerialPort &port, const logger::Bytes &frame)
{
    return port.SendBytes(frame.data(), int(frame.size()));
}

} // namespace testsupport
