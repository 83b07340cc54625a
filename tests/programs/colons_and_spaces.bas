:: :  REM x
  ::STOP
