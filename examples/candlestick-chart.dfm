object CandleStickChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Forty trading days'
    Header.Font.Size = 12
    Footer.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
    Legend.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 41
    BottomAxis.Options = [aoLabels, aoGrid]
    LeftAxis.Minimum = 75
    LeftAxis.Maximum = 125
    LeftAxis.Options = [aoLabels, aoGrid]
  end
  object Prices: TPXCandleStickChart
    Panel = ChartPanel1
    Caption = 'Prices'
    Values = <
      item
        X = 1.0
        Average = 98.73
        High = 102.40
        Low = 95.06
        Close = 96.86
        Open = 100.00
      end
      item
        X = 2.0
        Average = 98.46
        High = 100.79
        Low = 96.13
        Close = 98.10
        Open = 96.86
      end
      item
        X = 3.0
        Average = 96.19
        High = 101.53
        Low = 90.85
        Close = 92.26
        Open = 98.10
      end
      item
        X = 4.0
        Average = 91.59
        High = 96.25
        Low = 86.93
        Close = 89.07
        Open = 92.26
      end
      item
        X = 5.0
        Average = 90.81
        High = 95.28
        Low = 86.34
        Close = 93.11
        Open = 89.07
      end
      item
        X = 6.0
        Average = 90.61
        High = 95.83
        Low = 85.38
        Close = 88.92
        Open = 93.11
      end
      item
        X = 7.0
        Average = 89.18
        High = 92.29
        Low = 86.07
        Close = 89.20
        Open = 88.92
      end
      item
        X = 8.0
        Average = 86.87
        High = 92.35
        Low = 81.40
        Close = 83.96
        Open = 89.20
      end
      item
        X = 9.0
        Average = 81.31
        High = 84.57
        Low = 78.05
        Close = 81.58
        Open = 83.96
      end
      item
        X = 10.0
        Average = 81.14
        High = 84.60
        Low = 77.68
        Close = 81.25
        Open = 81.58
      end
      item
        X = 11.0
        Average = 83.46
        High = 87.55
        Low = 79.37
        Close = 83.82
        Open = 81.25
      end
      item
        X = 12.0
        Average = 84.77
        High = 89.49
        Low = 80.05
        Close = 87.43
        Open = 83.82
      end
      item
        X = 13.0
        Average = 89.64
        High = 92.82
        Low = 86.46
        Close = 91.98
        Open = 87.43
      end
      item
        X = 14.0
        Average = 91.21
        High = 95.86
        Low = 86.56
        Close = 88.58
        Open = 91.98
      end
      item
        X = 15.0
        Average = 88.98
        High = 91.66
        Low = 86.31
        Close = 90.10
        Open = 88.58
      end
      item
        X = 16.0
        Average = 89.01
        High = 91.83
        Low = 86.19
        Close = 88.73
        Open = 90.10
      end
      item
        X = 17.0
        Average = 89.63
        High = 93.41
        Low = 85.85
        Close = 89.74
        Open = 88.73
      end
      item
        X = 18.0
        Average = 92.08
        High = 98.39
        Low = 85.78
        Close = 94.89
        Open = 89.74
      end
      item
        X = 19.0
        Average = 94.70
        High = 98.02
        Low = 91.38
        Close = 96.95
        Open = 94.89
      end
      item
        X = 20.0
        Average = 100.32
        High = 106.19
        Low = 94.45
        Close = 102.52
        Open = 96.95
      end
      item
        X = 21.0
        Average = 102.72
        High = 106.33
        Low = 99.11
        Close = 105.09
        Open = 102.52
      end
      item
        X = 22.0
        Average = 105.92
        High = 107.47
        Low = 104.37
        Close = 105.97
        Open = 105.09
      end
      item
        X = 23.0
        Average = 109.67
        High = 114.18
        Low = 105.16
        Close = 110.22
        Open = 105.97
      end
      item
        X = 24.0
        Average = 112.48
        High = 115.76
        Low = 109.19
        Close = 113.83
        Open = 110.22
      end
      item
        X = 25.0
        Average = 112.41
        High = 117.02
        Low = 107.80
        Close = 111.35
        Open = 113.83
      end
      item
        X = 26.0
        Average = 109.61
        High = 114.00
        Low = 105.22
        Close = 105.88
        Open = 111.35
      end
      item
        X = 27.0
        Average = 106.23
        High = 110.16
        Low = 102.30
        Close = 108.50
        Open = 105.88
      end
      item
        X = 28.0
        Average = 110.52
        High = 116.54
        Low = 104.51
        Close = 114.27
        Open = 108.50
      end
      item
        X = 29.0
        Average = 112.21
        High = 115.04
        Low = 109.39
        Close = 111.99
        Open = 114.27
      end
      item
        X = 30.0
        Average = 108.81
        High = 113.18
        Low = 104.44
        Close = 106.36
        Open = 111.99
      end
      item
        X = 31.0
        Average = 107.23
        High = 108.74
        Low = 105.71
        Close = 107.69
        Open = 106.36
      end
      item
        X = 32.0
        Average = 108.77
        High = 113.70
        Low = 103.83
        Close = 112.10
        Open = 107.69
      end
      item
        X = 33.0
        Average = 114.34
        High = 118.68
        Low = 109.99
        Close = 116.86
        Open = 112.10
      end
      item
        X = 34.0
        Average = 117.07
        High = 119.86
        Low = 114.28
        Close = 117.10
        Open = 116.86
      end
      item
        X = 35.0
        Average = 116.90
        High = 120.48
        Low = 113.31
        Close = 117.81
        Open = 117.10
      end
      item
        X = 36.0
        Average = 117.35
        High = 119.91
        Low = 114.79
        Close = 117.90
        Open = 117.81
      end
      item
        X = 37.0
        Average = 115.14
        High = 119.45
        Low = 110.83
        Close = 114.75
        Open = 117.90
      end
      item
        X = 38.0
        Average = 115.82
        High = 117.42
        Low = 114.21
        Close = 115.00
        Open = 114.75
      end
      item
        X = 39.0
        Average = 115.47
        High = 117.53
        Low = 113.42
        Close = 113.99
        Open = 115.00
      end
      item
        X = 40.0
        Average = 115.68
        High = 118.09
        Low = 113.28
        Close = 115.38
        Open = 113.99
      end>
  end
end
