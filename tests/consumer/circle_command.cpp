// An external command of another project, built on the exchange library: a
// circle about indicated point 1 through indicated point 2. Like every command
// it finds the exchange file in its own folder.
#include <cmath>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Platform.h>

int main() {
  const std::u16string exchangeFile = kesmo::FolderOf(kesmo::ExecutablePath()) + u"JWC_TEMP.TXT";
  TJGdata jw;
  jw.OpenTempFile(exchangeFile);
  if (jw.IPointN < 2) return 1;
  const TJwwIndPoint& centre = jw.IPoints[1];
  const TJwwIndPoint& rim = jw.IPoints[2];
  jw.S_Circle(centre.x, centre.y, std::hypot(rim.x - centre.x, rim.y - centre.y));
  jw.SaveTempFile(exchangeFile);
  return 0;
}
