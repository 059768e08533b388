#include "core/low/low.hpp"

namespace talvinor::low {

YawPitch InterOrient(double yaw1, double pitch1, double yaw2, double pitch2, double t) {
  const double u = 1 - t;
  YawPitch result;
  result.pitch = t * pitch2 + u * pitch1;
  // On a tie (yaws 180 apart) the arc through +-180 is taken: 360 goes onto the smaller yaw.
  if (yaw2 >= yaw1) {
    const double d = yaw2 - yaw1;
    result.yaw = 360 - d > d ? u * yaw1 + t * yaw2 : u * (yaw1 + 360) + t * yaw2;
  } else {
    const double d = yaw1 - yaw2;
    result.yaw = 360 - d > d ? u * yaw1 + t * yaw2 : u * yaw1 + t * (yaw2 + 360);
  }
  if (result.yaw >= 180) result.yaw -= 360;
  return result;
}

}  // namespace talvinor::low
